/*
 * Runs the HTTP server on the loopback address and carries each request to its handler.
 * Construction fills in the options, migrates the database, registers the routes and sets up the
 * body reader; start then binds the port and listens on a thread of its own. Requests go through
 * dispatch, which holds one mutex while it serves a file or finds the route, checks method and
 * sign-in, and calls the handler. Routes must be in place before start, as the route list is read
 * without being copied.
 */
#include "tools/stand_in/service.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iostream>
#include <regex>
#include <stdexcept>

#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/data_files.hpp"
#include "tools/stand_in/migrations.hpp"
#include "tools/stand_in/sessions.hpp"

namespace zem::stand_in {

namespace {

constexpr const char* filesPrefix = "/files/";

// Uses the machine's time zone, and is called once while the options are completed; each Call is
// then given that stored date.
std::string localDate() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::int64_t wallSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string contentType(const std::string& extension) {
  if (extension == "png") return "image/png";
  if (extension == "jpg" || extension == "jpeg") return "image/jpeg";
  if (extension == "json") return "application/json";
  return "application/octet-stream";
}

void replyError(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  response.status = status;
  response.set_content(Json{{"ok", false}, {"code", code}, {"error", message}}.dump(),
                       "application/json; charset=utf-8");
}

ServiceOptions completed(ServiceOptions options) {
  if (options.today.empty()) options.today = localDate();
  if (!std::regex_match(options.today, std::regex(R"(\d{4}-\d{2}-\d{2})"))) {
    throw std::runtime_error("today must read YYYY-MM-DD: " + options.today);
  }
  if (options.sqlDir.empty()) options.sqlDir = data_files::sqlDir().string();
  if (!options.clock) options.clock = wallSeconds;
  // Without a database path the folder stays empty, which tells the constructor to make a
  // temporary one.
  if (options.filesDir.empty() && !options.dbPath.empty()) options.filesDir = options.dbPath + ".files";
  return options;
}

}  // namespace

// db_ is opened from options_, so options_ must be declared before it in the class: members are
// initialised in the order of declaration.
Service::Service(ServiceOptions options) : options_(completed(std::move(options))), db_(options_.dbPath) {
  migrations::apply(db_, {options_.sqlDir, options_.seed, options_.today});
  if (options_.filesDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zem-stand-in-files-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    // temporaryFiles_ is set in this branch alone, so the destructor deletes a folder made here
    // but not one given in the options.
    temporaryFiles_ = options_.filesDir = pattern;
  }
  addEndpointFamilies(*this);
  // Comes after the endpoints are added, because around wraps only routes that already exist.
  applyTestSwitches(options_.switches, *this);

  // One byte more than is taken, so an oversized body reaches the reader below and is answered.
  server_.set_payload_max_length(maxBodyBytes + 1);
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { dispatch(request, response); };
  // Bodies are read here rather than by the library, which refuses any form over 8 KB (an
  // uploaded configuration section is larger), and held to 8 MiB.
  auto reading = [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
    httplib::Request whole = request;
    std::size_t received = 0;
    // Bytes past the limit are counted but not kept. Returning true lets the rest of the body be
    // read through, so the client can still get a proper 413 instead of a broken connection. A
    // body of exactly maxBodyBytes is accepted.
    auto take = [&received](std::string& into, const char* data, std::size_t length) {
      received += length;
      if (received <= maxBodyBytes) into.append(data, length);
      return true;
    };
    if (request.is_multipart_form_data()) {
      // A multipart body arrives part by part; each part lands in the files by its name.
      httplib::MultipartFormData* part = nullptr;
      reader(
          [&whole, &part](const httplib::MultipartFormData& header) {
            // files is a multimap, so two parts of the same name are both kept, and the pointer to
            // the entry stays valid while more are added.
            part = &whole.files.emplace(header.name, header)->second;
            return true;
          },
          [&take, &part](const char* data, std::size_t length) { return !part || take(part->content, data, length); });
    } else {
      reader([&take, &whole](const char* data, std::size_t length) { return take(whole.body, data, length); });
    }
    if (received > maxBodyBytes) return replyError(response, 413, "payload_too_large", "the body is larger than 8 MiB");
    dispatch(whole, response);
  };
  server_.Get(".*", handler);
  server_.Post(".*", reading);
  server_.Put(".*", reading);
  server_.Delete(".*", handler);
  // Failures the server answers itself (an oversized body, an unknown method) are JSON too.
  server_.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
    // A reply that already has a body, such as an error written by dispatch, is left as it is.
    if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    replyError(response, response.status, response.status == 413 ? "payload_too_large" : "http_error",
               response.status == 413 ? "the body is larger than 8 MiB" : "the request was refused");
    return httplib::Server::HandlerResponse::Handled;
  }));
}

Service::~Service() {
  // The server thread is joined before the folder goes, so no request is still using its files.
  stop();
  if (temporaryFiles_) {
    std::error_code ignored;
    std::filesystem::remove_all(*temporaryFiles_, ignored);
  }
}

// Order matters: find returns the first route that fits.
void Service::add(Route route) { routes_.push_back(std::move(route)); }

// Wraps each route of exactly this path, whatever its action. The wrapper receives the old handler
// and decides whether and when to call it; when a path is wrapped twice, the later wrapper runs
// outermost.
void Service::around(const std::string& path,
                     std::function<void(Call&, const std::function<void(Call&)>&)> wrapper) {
  for (auto& route : routes_) {
    if (route.path != path) continue;
    route.handler = [wrapper, handler = std::move(route.handler)](Call& call) { wrapper(call, handler); };
  }
}

int Service::start(int port) {
  // Port 0 lets the system choose, and the chosen port is returned. Binding happens before the
  // thread starts, so a failure is thrown to the caller.
  int bound = port == 0 ? server_.bind_to_any_port("127.0.0.1") : (server_.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  return bound;
}

void Service::stop() {
  server_.stop();
  // The joinable check allows stop to be called before start or more than once, as when the
  // destructor follows an explicit stop.
  if (thread_.joinable()) thread_.join();
}

std::string Service::publishFile(const std::string& bytes, const std::string& extension) {
  std::filesystem::create_directories(options_.filesDir);
  // The name must fit the pattern in serveFile, which expects 32 characters, a dot and a lowercase
  // extension of one to five letters or digits; a change to the token length has to be made there
  // too.
  std::string name = crypto::randomToken(24) + "." + extension;
  std::ofstream out(options_.filesDir / name, std::ios::binary);
  out << bytes;
  // Flushing brings a failed open or write to light before the path is handed out.
  if (!out.flush()) throw std::runtime_error("cannot write " + name);
  return filesPrefix + name;
}

// A route without an action takes any action on its path, so one added early hides those behind
// it. pathKnown is set as soon as a path fits, which lets dispatch tell an unknown action (400)
// from an unknown path (404).
const Route* Service::find(const std::string& path, const std::optional<std::string>& action, bool& pathKnown) const {
  pathKnown = false;
  for (const auto& route : routes_) {
    if (route.prefix ? path.rfind(route.path, 0) != 0 : route.path != path) continue;
    pathKnown = true;
    if (!route.action || route.action == action) return &route;
  }
  return nullptr;
}

void Service::serveFile(const std::string& name, httplib::Response& response) {
  // Only names publishFile makes: no folders, no listing, nothing outside the folder.
  static const std::regex published(R"([A-Za-z0-9_-]{32}\.([a-z0-9]{1,5}))");
  std::smatch match;
  std::filesystem::path file = options_.filesDir / name;
  // The name is matched first, so the file system is not asked about a name that does not fit.
  bool known = std::regex_match(name, match, published) && std::filesystem::is_regular_file(file);
  std::ifstream in;
  if (known) in.open(file, std::ios::binary);
  if (!known || !in) return replyError(response, 404, "not_found", "no such file");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  response.set_content(bytes, contentType(match[1]).c_str());
}

void Service::dispatch(const httplib::Request& request, httplib::Response& response) {
  // Requests are handled one at a time, so a handler that reads a row and then writes it is not
  // interleaved with another request on the shared database.
  std::lock_guard lock(mutex_);
  // Files are answered before a Call exists, so they need no sign-in and start no session.
  if (request.method == "GET" && request.path.rfind(filesPrefix, 0) == 0) {
    return serveFile(request.path.substr(std::string(filesPrefix).size()), response);
  }
  Call call(request, response, {db_, options_.clock(), options_.today});
  try {
    // A server session for every client that has none, as the real service starts one.
    if (!call.cookie(sessions::serverSessionCookie)) call.renewServerSession();
    bool pathKnown = false;
    const Route* route = find(request.path, call.action(), pathKnown);
    if (!route) {
      return pathKnown ? call.replyError(400, "unknown_action", "no such action")
                       : call.replyError(404, "not_found", "no such endpoint");
    }
    if (std::find(route->methods.begin(), route->methods.end(), request.method) == route->methods.end()) {
      return call.replyError(405, "method_not_allowed", "use " + route->methods.front());
    }
    // The returned user is not used; the call is made so that an error from it ends the request
    // before the handler runs.
    if (route->access == Access::signedIn) call.user();
    route->handler(call);
  } catch (const HttpError& error) {
    call.replyError(error.status, error.code, error.what());
  } catch (const std::exception& error) {
    // The details go to the log, while the client gets a general message.
    std::cerr << "[stand-in] " << request.method << ' ' << request.path << ": " << error.what() << '\n';
    call.replyError(500, "server_error", "the stand-in failed; see its log");
  }
}

}  // namespace zem::stand_in
