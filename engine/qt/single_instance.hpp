#pragma once
// The desktop build runs once per user: a later start that was opened with a URL hands it to
// the running instance over a local socket, which raises it as an "applicationOpen" event.
#include <QLocalServer>
#include <QString>

#include <memory>
#include <string>

#include "engine/runtime.hpp"

namespace engine::qt {

// A socket in the user's private runtime folder, named after the application.
QString singleInstanceName(const std::string& applicationName);

// Hands the URL to the instance listening on the name; false when none answers in time.
bool forwardToRunningInstance(const QString& name, const std::string& url, int timeoutMs = 1000);

class SingleInstance {
 public:
  // Listens on the name unless another instance answers there (a socket left behind by an
  // instance that ended is taken over). Only the same user may connect.
  SingleInstance(const QString& name, Runtime& runtime);
  bool isListening() const { return server_.isListening(); }

  // A URL longer than this is not a URL that opened the app: the connection is dropped.
  static constexpr qint64 maxUrlBytes = 8192;

 private:
  void accept();
  QLocalServer server_;
  Runtime& runtime_;
};

}  // namespace engine::qt
