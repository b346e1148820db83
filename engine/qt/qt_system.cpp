/*
 * Answers the app's questions about its platform and hands links, exit requests and log lines to
 * the desktop.
 */
#include "engine/qt/qt_system.hpp"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QUrl>

#include <iostream>

namespace engine::qt {

SystemInfo currentSystemInfo() {
  SystemInfo info;
#if defined(Q_OS_ANDROID)
  info.platform = "android";
  info.platformName = "Android";
#elif defined(Q_OS_WIN)
  info.platform = "win32";
  info.platformName = "Win";
#elif defined(Q_OS_MACOS)
  info.platform = "macos";
  info.platformName = "Mac OS X";
#else
  info.platform = "linux";
  info.platformName = "Linux";
#endif
  // Only the language part is kept: "de_DE" gives "de". The plain "C" locale names no language, so
  // it falls back to "en".
  std::string language = QLocale::system().name().section('_', 0, 0).toStdString();
  info.preferredLanguage = language.empty() || language == "C" ? "en" : language;
  info.packageName = QCoreApplication::applicationName().toStdString();
  info.versionName = ZEM_APP_VERSION;
  return info;
}

bool QtSystem::openUrl(const std::string& url) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

void QtSystem::requestExit() {
  // Without an exit function the request does nothing.
  if (exitApp_) exitApp_();
}

// std::endl flushes, so each line is out before the next step.
void QtSystem::log(const std::string& line) { std::cerr << line << std::endl; }

}  // namespace engine::qt
