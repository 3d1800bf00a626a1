#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devices/rodeostat/serial_port.h"

namespace tarnivex::rodeostat {

// The device's protocol on an open port: a command is one line holding a
// JSON object {"command": name, ...arguments}; its answer is one line,
// {"success": true, "response": {"command": name, ...}} or
// {"success": false, "message": why, "response": {}}.
class CommandLink {
 public:
  CommandLink(std::unique_ptr<SerialPort> port, int timeoutMs);

  // Sends the command and waits at most the link's time for its answer.
  // Answers the response object, or nullopt with fault saying what went
  // wrong: the port lost, no answer in time, an answer that is no JSON
  // object or not this command's, or the device's refusal.
  std::optional<nlohmann::json> send(std::string_view command, nlohmann::json arguments,
                                     std::string& fault);

  bool lost() const { return lost_; }
  // The last command met no answer at all: none came in time, or the line
  // went.
  bool silent() const { return silent_; }
  const std::string& path() const { return port_->path(); }

 private:
  std::optional<nlohmann::json> exchange(std::string_view command, nlohmann::json arguments,
                                         std::string& fault);

  std::unique_ptr<SerialPort> port_;
  int timeoutMs_;
  bool lost_ = false;
  bool silent_ = false;
  // The line of each command without arguments; under "" the last line with
  // arguments.
  std::map<std::string, std::string> lines_;
  // Answers still owed to commands that timed out: one that arrives late is
  // dropped instead of being taken for the next command's.
  int owed_ = 0;
};

// What one line the device sent says to the command name that waits for
// it: its response object, a late answer to an earlier command that timed
// out (only when one is owed), or a fault that says what is wrong with it.
struct AnswerLine {
  enum class Kind { Answer, Stale, Fault };
  Kind kind = Kind::Fault;
  nlohmann::json response;
  std::string fault;
};
AnswerLine readAnswerLine(std::string_view line, const std::string& name, bool owed);

// A text the device sent, made safe to show: printable ASCII, at most 80
// characters.
std::string shownText(std::string_view text);

}  // namespace tarnivex::rodeostat
