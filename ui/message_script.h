// The message seam's test side: while a MessageScript lives it takes every
// message of the program in place of any presenter, answers each from the
// answers queued so far, and keeps what was asked, and what each bell rang
// for, for the test to read.
//
//   ui::MessageScript script;
//   script.answer(ui::Answer::yes);     // the next question gets Yes
//   window.deleteButton().click ...      // the code under test asks
//   EXPECT_EQ(script.asked().at(0).message.text, "Are you sure");
//
// A message with nothing queued, or whose buttons do not offer the next
// answer queued, gets what Return would answer (OK, or Cancel for a
// question), marked as not scripted; the queued answer waits for a message
// that offers it. Held answers mimic a
// message window that answers later: the replies wait for deliver().
#ifndef UI_MESSAGE_SCRIPT_H_
#define UI_MESSAGE_SCRIPT_H_

#include <deque>
#include <string>
#include <vector>

#include "ui/message.h"

namespace mq::ui {

class MessageScript : public Presenter {
 public:
  MessageScript();
  ~MessageScript() override;
  MessageScript(const MessageScript&) = delete;
  MessageScript& operator=(const MessageScript&) = delete;

  // Answers for the messages to come, in order.
  void answer(Answer answer);
  void answer(std::initializer_list<Answer> answers);
  // Answers queued and not used yet.
  size_t queued() const { return queue_.size(); }

  struct Asked {
    Message message;
    Answer answer = Answer::ok;
    bool scripted = false;  // the answer came from the queue
  };
  const std::vector<Asked>& asked() const { return asked_; }
  // The texts of every message so far.
  std::vector<std::string> texts() const;
  // What each bell rang for so far (ui::ring).
  const std::vector<std::string>& bells() const { return bells_; }
  void forget() {
    asked_.clear();
    bells_.clear();
  }

  // With held answers on, replies wait until deliver().
  void holdAnswers(bool on) { hold_ = on; }
  // Runs every held reply, oldest first; how many ran.
  int deliver();

  void present(const Message& message, Reply reply) override;
  void rang(std::string_view why) override { bells_.emplace_back(why); }

 private:
  std::deque<Answer> queue_;
  std::vector<Asked> asked_;
  std::vector<std::string> bells_;
  bool hold_ = false;
  std::deque<std::pair<Reply, Answer>> held_;
};

}  // namespace mq::ui

#endif  // UI_MESSAGE_SCRIPT_H_
