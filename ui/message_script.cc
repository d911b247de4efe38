// The message seam's test side.
#include "ui/message_script.h"

#include <algorithm>

namespace mq::ui {

MessageScript::MessageScript() {
  // While the script lives it installs itself through setOverride, so messages come to present();
  // the destructor passes null to setOverride, so a script must end before another one begins.
  setOverride(this);
}

MessageScript::~MessageScript() {
  setOverride(nullptr);
}

void MessageScript::answer(Answer answer) {
  queue_.push_back(answer);
}

void MessageScript::answer(std::initializer_list<Answer> answers) {
  for (Answer a : answers) queue_.push_back(a);
}

std::vector<std::string> MessageScript::texts() const {
  std::vector<std::string> all;
  for (const Asked& a : asked_) all.push_back(a.message.text);
  return all;
}

void MessageScript::present(const Message& message, Reply reply) {
  Asked a;
  a.message = message;
  // A queued answer waits for a message that offers it.
  const std::vector<Answer> offered = answersOf(message.buttons);
  // A queued answer is used only when the message's buttons offer it: with yes queued, an OK-only
  // message gets the default answer and yes stays at the front for a later question.
  a.scripted =
      !queue_.empty() && std::find(offered.begin(), offered.end(), queue_.front()) != offered.end();
  a.answer = a.scripted ? queue_.front() : defaultAnswer(message.buttons);
  if (a.scripted) queue_.pop_front();
  asked_.push_back(a);
  if (hold_) {
    held_.emplace_back(std::move(reply), a.answer);
  } else if (reply) {
    reply(a.answer);
  }
}

int MessageScript::deliver() {
  int ran = 0;
  // A reply that presents another message while answers are held adds to held_, so this loop also
  // runs and counts that later reply.
  while (!held_.empty()) {
    auto [reply, answer] = std::move(held_.front());
    held_.pop_front();
    if (reply) reply(answer);
    ran++;
  }
  return ran;
}

}  // namespace mq::ui
