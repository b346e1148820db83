#pragma once
// The stand-in web service: a database, the endpoint families and an HTTP server on 127.0.0.1.
// Requests are served one at a time (one SQLite connection), each as a Call handed to the
// route of its path and `action`; the route says whether it needs a signed-in user.
#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/stand_in/call.hpp"
#include "tools/stand_in/database.hpp"
#include "tools/stand_in/test_switches.hpp"

namespace zem::stand_in {

inline constexpr std::size_t maxBodyBytes = 8 * 1024 * 1024;

struct ServiceOptions {
  std::string dbPath;                // empty: a fresh temporary database
  bool seed = false;                 // fill a new database with the demo data
  std::string today;                 // YYYY-MM-DD; empty: today's local date
  std::filesystem::path sqlDir;      // holds schema/ and seed/; empty: the source tree's
  std::filesystem::path filesDir;    // published files; empty: "<db>.files", or a temporary folder
  std::function<std::int64_t()> clock;  // Unix seconds; the wall clock when not set
  TestSwitches switches;                // all off: the service as it is
};

enum class Access { open, signedIn };

struct Route {
  std::vector<std::string> methods = {"GET", "POST"};
  std::string path;                   // "/mobile_auth.php"
  std::optional<std::string> action;  // the `action` (query, else JSON body), when the path has several
  Access access = Access::signedIn;
  std::function<void(Call&)> handler;
  bool prefix = false;  // the route serves every path that begins with `path` ("/media/")
};

class Service {
 public:
  explicit Service(ServiceOptions options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  void add(Route route);
  // Puts the wrapper around the handlers of the path's routes: it gets each call and the handler.
  void around(const std::string& path, std::function<void(Call&, const std::function<void(Call&)>&)> wrapper);
  // Binds 127.0.0.1 on the port (0: a free one) and serves on a thread of its own; answers the
  // port. Throws when the port cannot be bound.
  int start(int port);
  void stop();

  Database& db() { return db_; }
  const std::string& today() const { return options_.today; }
  // Stores the bytes under a fresh unguessable name; answers the path that serves them
  // ("/files/<name>.<extension>") to anyone who knows it, without cookies.
  std::string publishFile(const std::string& bytes, const std::string& extension);

 private:
  void dispatch(const httplib::Request& request, httplib::Response& response);
  void serveFile(const std::string& name, httplib::Response& response);
  const Route* find(const std::string& path, const std::optional<std::string>& action, bool& pathKnown) const;

  ServiceOptions options_;
  Database db_;
  std::vector<Route> routes_;
  std::optional<std::filesystem::path> temporaryFiles_;
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
};

// Adds every endpoint family; each family lives in a file of its own (auth.cpp, ...).
void addEndpointFamilies(Service& service);

}  // namespace zem::stand_in
