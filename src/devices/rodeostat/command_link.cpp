/*
 * Turns a command into one line of JSON, writes it to the serial port and reads lines until one
 * settles the command. send() wraps exchange(), which keeps the state that outlasts a command: the
 * owed answers, the lost flag and the prepared lines. readAnswerLine() judges each line from its
 * arguments alone and leaves that state to its caller.
 */
#include "devices/rodeostat/command_link.h"

#include <algorithm>

namespace tarnivex::rodeostat {

namespace {

constexpr std::size_t kShownCharacters = 80;
// The wait for an answer while the device owes one already: a device that
// fell silent holds up every command that follows only this long, so a run
// that meets it ends within a second or two.
constexpr int kWaitAfterSilenceMs = 100;

}  // namespace

std::string shownText(std::string_view text) {
  std::string shown;
  for (char c : text) {
    // Checked before a character is added: a text of exactly 80 stays whole, one of 81 becomes 80
    // characters and the dots.
    if (shown.size() == kShownCharacters) {
      shown += "...";
      break;
    }
    shown += c >= ' ' && c <= '~' ? c : '?';
  }
  return shown;
}

AnswerLine readAnswerLine(std::string_view line, const std::string& name, bool owed) {
  AnswerLine read;
  const auto fault = [&](std::string text) {
    read.kind = AnswerLine::Kind::Fault;
    read.fault = std::move(text);
    return read;
  };
  const auto stale = [&] {
    read.kind = AnswerLine::Kind::Stale;
    return read;
  };
  // With exceptions off, a malformed line parses to a discarded value, which is no object and
  // takes the same path as an array or a bare number.
  const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
  if (!parsed.is_object()) {
    if (owed) return stale();
    return fault("the Rodeostat answered " + name + " with no JSON object: \"" + shownText(line) +
                 "\"");
  }
  const auto success = parsed.find("success");
  const auto response = parsed.find("response");
  if (success == parsed.end() || !success->is_boolean()) {
    return fault("the Rodeostat's answer to " + name + " has no success flag");
  }
  // A refusal may carry an empty response that names no command. It then counts as this command's
  // own, even while an older answer is owed.
  const bool forAnother = response != parsed.end() && response->is_object() &&
                          response->contains("command") && response->at("command") != name;
  if (!success->get<bool>()) {
    if (owed && forAnother) return stale();
    const auto why = parsed.find("message");
    return fault("the Rodeostat refused " + name +
                 (why != parsed.end() && why->is_string()
                      ? ": " + shownText(why->get<std::string>())
                      : std::string()));
  }
  if (response == parsed.end() || !response->is_object()) {
    return fault("the Rodeostat's answer to " + name + " has no response");
  }
  const auto answered = response->find("command");
  if (answered == response->end() || *answered != name) {
    if (owed) return stale();
    return fault("the Rodeostat answered " + name + " with the answer to another command");
  }
  read.kind = AnswerLine::Kind::Answer;
  read.response = *response;
  return read;
}

CommandLink::CommandLink(std::unique_ptr<SerialPort> port, int timeoutMs)
    : port_(std::move(port)), timeoutMs_(timeoutMs) {}

std::optional<nlohmann::json> CommandLink::send(std::string_view command, nlohmann::json arguments,
                                                std::string& fault) {
  // No exception leaves a module: one from the JSON library is a fault.
  try {
    return exchange(command, std::move(arguments), fault);
  } catch (const std::exception& error) {
    // A line that could not be read is still an answer, so the flag that exchange() raised at its
    // start is taken back.
    silent_ = false;
    fault = "the Rodeostat's answer to " + std::string(command) +
            " could not be read: " + shownText(error.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> CommandLink::exchange(std::string_view command,
                                                    nlohmann::json arguments, std::string& fault) {
  const std::string name(command);
  silent_ = true;
  if (lost_) {
    fault = "the Rodeostat on " + path() + " is disconnected (" + name + ")";
    return std::nullopt;
  }
  // Drops late answers that have already arrived. How many there were is unknown, so owed_ stays
  // as it is.
  if (owed_ > 0) port_->discardInput();
  // The line of a command without arguments (every reading) is made once.
  const bool plain = !arguments.is_object() || arguments.empty();
  std::string& line = lines_[plain ? name : std::string()];
  if (!plain || line.empty()) {
    nlohmann::json message = nlohmann::json::object();
    message["command"] = name;
    // An argument keyed "command" would replace the name set above.
    if (!plain) message.update(arguments);
    line = message.dump() + "\n";
  }
  const auto lostLink = [&] {
    // Nothing clears lost_ again: a lost port needs a new CommandLink.
    lost_ = true;
    fault = "the Rodeostat on " + path() + " was disconnected (" + name + ")";
    return std::nullopt;
  };
  switch (port_->write(line, timeoutMs_)) {
    case SerialPort::Io::Done:
      break;
    case SerialPort::Io::TimedOut:
      fault = "the Rodeostat did not take the command " + name + " within " +
              std::to_string(timeoutMs_) + " ms";
      // owed_ is not raised here, since it counts only commands whose write was done.
      return std::nullopt;
    case SerialPort::Io::Lost:
      return lostLink();
  }
  // With a timeout of 1000 ms and an answer owed, the wait is 100 ms; a timeout of 50 ms stays 50.
  const int waitMs = owed_ > 0 ? std::min(timeoutMs_, kWaitAfterSilenceMs) : timeoutMs_;
  for (;;) {
    std::string answer;
    switch (port_->readLine(answer, waitMs)) {
      case SerialPort::Io::Done:
        break;
      case SerialPort::Io::TimedOut:
        ++owed_;
        fault =
            "the Rodeostat did not answer " + name + " within " + std::to_string(waitMs) + " ms";
        return std::nullopt;
      case SerialPort::Io::Lost:
        return lostLink();
    }
    AnswerLine read = readAnswerLine(answer, name, owed_ > 0);
    switch (read.kind) {
      case AnswerLine::Kind::Stale:
        // Cannot fall below zero, because Stale is returned only while an answer is owed. If
        // getCurr timed out and its answer arrives during getRefVolt, owed_ goes from 1 to 0 and
        // the loop reads on; another mismatched line is then a fault.
        --owed_;
        continue;
      case AnswerLine::Kind::Fault:
        silent_ = false;
        fault = std::move(read.fault);
        return std::nullopt;
      case AnswerLine::Kind::Answer:
        break;
    }
    // An answer to the right command settles all older debts, so the next command gets the full
    // timeout again.
    owed_ = 0;
    silent_ = false;
    return std::move(read.response);
  }
}

}  // namespace tarnivex::rodeostat
