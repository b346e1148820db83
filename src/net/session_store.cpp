/*
 * Holds the session token and the server session id for the whole process. The token is also kept
 * in a file, read at the first request for it; the server session id lives in memory only. Changes
 * go to memory first and then to the file, so the running program follows them even if the file
 * step fails.
 */
#include "src/net/session_store.hpp"

#include "engine/runtime.hpp"

namespace zem::net::session_store {

namespace {

struct State {
  // Tells "not read yet" from "read, and there is none", so a missing file is not tried again at
  // each call.
  bool tokenRead = false;
  std::optional<std::string> token;
  std::optional<std::string> serverSessionId;
};

State& state() {
  static State instance;
  return instance;
}

bool isUrlSafeBase64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::optional<std::string> documentPath(std::string_view name) {
  return engine::runtime().files().pathFor(std::string(name), engine::Dir::documents);
}

std::optional<std::string> readTokenFile() {
  auto& files = engine::runtime().files();
  auto path = documentPath(tokenFileName);
  auto read = path ? files.read(*path) : engine::FileResult{};
  // The simulator's file is tried only when the first cannot be read, not when its content is
  // malformed.
  if (!read.ok && engine::runtime().system().info().isSimulator) {
    if (auto simulatorPath = documentPath(simulatorTokenFileName)) read = files.read(*simulatorPath);
  }
  if (!read.ok || !isWellFormedToken(read.data)) return std::nullopt;
  return read.data;
}

// The temporary file is made owner-only while still empty, so the token never sits in a file
// that others can read.
void writeTokenFile(const std::string& token) {
  auto path = documentPath(tokenFileName);
  if (!path) return;
  auto& files = engine::runtime().files();
  std::string temporary = *path + ".tmp";
  // The chain stops at the first failure, so the rename is reached only with a fully written file.
  bool written = files.write(temporary, {}).ok && files.restrictToOwner(temporary).ok &&
                 files.write(temporary, token).ok && files.rename(temporary, *path).ok;
  if (!written) files.remove(temporary);
}

}  // namespace

bool isWellFormedToken(std::string_view text) {
  if (!text.starts_with(tokenVersionTag)) return false;
  std::string_view rest = text.substr(tokenVersionTag.size());
  // After the version tag there must be a dot and at least one more character.
  if (rest.size() < 2 || rest.front() != '.') return false;
  for (char c : rest.substr(1)) {
    if (!isUrlSafeBase64(c)) return false;
  }
  return true;
}

const std::optional<std::string>& token() {
  auto& current = state();
  if (!current.tokenRead) {
    current.token = readTokenFile();
    current.tokenRead = true;
  }
  return current.token;
}

void storeToken(const std::string& token) {
  auto& current = state();
  current.tokenRead = true;
  current.token = token;
  writeTokenFile(token);
}

void forgetToken() {
  auto& current = state();
  // Marked as read, so that a file that could not be removed does not bring the token back during
  // this run.
  current.tokenRead = true;
  current.token.reset();
  if (auto path = documentPath(tokenFileName)) engine::runtime().files().remove(*path);
}

const std::optional<std::string>& serverSessionId() { return state().serverSessionId; }

void setServerSessionId(std::optional<std::string> id) { state().serverSessionId = std::move(id); }

// Clears memory only; the next call of token() reads the file again.
void reset() { state() = State{}; }

}  // namespace zem::net::session_store
