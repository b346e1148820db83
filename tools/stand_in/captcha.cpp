// /auth_captcha_challenge.php and /auth_captcha_verify.php: a sum with three answers for the
// "nutrition_history_edit" action. A challenge takes one try; the right answer gives a proof bound
// to the caller and the action, used once within five minutes. The first challenge of a fresh
// database is always 38 + 49, so that a step file can answer it.
#include <random>

#include "tools/stand_in/captcha.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/nutrition_fields.hpp"

namespace zem::stand_in::endpoints {

namespace {

constexpr const char* historyEditAction = "nutrition_history_edit";
constexpr std::int64_t proofLifetimeSeconds = 5 * 60;

// Both handlers call this before touching the captcha tables, so a refused request leaves no row
// and spends no challenge.
void expectAction(Call& call) {
  nutrition_fields::refuseTargetUser(call);
  if (field(call, "action") != historyEditAction) throw HttpError(400, "captcha_unknown_action");
}

void challenge(Call& call) {
  expectAction(call);
  if (field(call, "variant") != "math") throw HttpError(400, "captcha_unknown_variant");
  const std::int64_t user = call.user().id;
  int a = 38, b = 49;
  // A row of any user, answered or not, ends the fixed first sum for the whole database.
  if (!call.db.queryOne("SELECT 1 AS one FROM captcha_challenges LIMIT 1").is_null()) {
    std::random_device device;
    // Each number falls in 10..69, since the remainder is 0..59.
    a = static_cast<int>(device() % 60) + 10;
    b = static_cast<int>(device() % 60) + 10;
  }
  const int sum = a + b;
  // The three values always differ, so exactly one option matches the sum: 38 + 49 offers 86, 87
  // and 89.
  const int answers[3] = {sum - 1, sum, sum + 2};
  Json options = Json::array();
  std::string right;
  for (int value : answers) {
    // The client answers with an option's random token, not with the number. The row keeps the
    // right token alone, and the reply does not mark which one that is.
    std::string token = crypto::randomToken(12);
    if (value == sum) right = token;
    options.push_back({{"label", std::to_string(value)}, {"choice_token", token}});
  }
  const std::string id = crypto::randomToken(12);
  call.db.execute("INSERT INTO captcha_challenges (id, user_id, action, answer_token, created_at) VALUES (?, ?, ?, ?, ?)",
                  {id, user, historyEditAction, right, call.nowSeconds});
  call.replyJson({{"ok", true},
                  {"challenge_id", id},
                  {"prompt", std::to_string(a) + " + " + std::to_string(b)},
                  {"options", std::move(options)}});
}

void verify(Call& call) {
  expectAction(call);
  const std::int64_t user = call.user().id;
  // The lookup includes the user and the action, so another user's challenge id is as invalid as
  // an unknown one.
  Json row = call.db.queryOne(
      "SELECT answer_token, answered FROM captcha_challenges WHERE id = ? AND user_id = ? AND action = ?",
      {field(call, "challenge_id"), user, historyEditAction});
  if (row.is_null() || row["answered"] != 0) throw HttpError(400, "captcha_challenge_invalid");
  // Marked before the answer is compared, so a wrong choice uses up the challenge too. Marking it
  // only on success would let a caller go through all three options.
  call.db.execute("UPDATE captcha_challenges SET answered = 1 WHERE id = ?", {field(call, "challenge_id")});
  if (!crypto::equalSecret(field(call, "choice_token"), row["answer_token"].get<std::string>())) {
    throw HttpError(400, "captcha_wrong_answer");
  }
  const std::string proof = crypto::randomToken(24);
  // The table gets the hash only; the proof itself leaves in this reply and cannot be read back
  // later, so a client that loses it needs a new challenge.
  call.db.execute("INSERT INTO captcha_proofs (token_hash, user_id, action, expires_at) VALUES (?, ?, ?, ?)",
                  {crypto::sha256Hex(proof), user, historyEditAction, call.nowSeconds + proofLifetimeSeconds});
  call.replyJson({{"ok", true}, {"proof_token", proof}, {"expires_in", proofLifetimeSeconds}});
}

}  // namespace

bool useCaptchaProof(Call& call, const std::string& proof) {
  const std::string hash = crypto::sha256Hex(proof);
  Json row = call.db.queryOne(
      "SELECT used, expires_at FROM captcha_proofs WHERE token_hash = ? AND user_id = ? AND action = ?",
      {hash, call.user().id, historyEditAction});
  // The last second still counts: a proof issued at 1000 expires at 1300, passes at 1300 and fails
  // at 1301.
  if (row.is_null() || row["used"] != 0 || row["expires_at"].get<std::int64_t>() < call.nowSeconds) return false;
  // The proof is spent here, before the caller does its work, so an edit that fails afterwards
  // needs a new proof.
  call.db.execute("UPDATE captcha_proofs SET used = 1 WHERE token_hash = ?", {hash});
  return true;
}

void addCaptcha(Service& service) {
  service.add({{"POST"}, "/auth_captcha_challenge.php", std::nullopt, Access::signedIn, challenge});
  service.add({{"POST"}, "/auth_captcha_verify.php", std::nullopt, Access::signedIn, verify});
}

}  // namespace zem::stand_in::endpoints
