/*
 * Keeps each claim as two bound sockets: the lock decides who holds the resource, and the tag only
 * publishes the owner's name in hex. claim() binds them and records them in held_, release()
 * closes them, and owner() looks first in held_, then in the kernel's socket table, and last tries
 * the lock address itself. A missing tag never weakens a claim; it only hides the name from other
 * processes.
 */
#include "devices/sim/claim_registry.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>

namespace tarnivex::sim {

namespace {

constexpr std::size_t kOwnerCharacters = 32;
// An abstract address: the bytes after the leading zero of sun_path.
constexpr std::size_t kAddressBytes = sizeof(sockaddr_un::sun_path) - 1;
constexpr std::string_view kOwnerMark = "/owner/";
constexpr std::string_view kUnknownOwner = "another program";

// Binds a datagram socket to an abstract address; -1 when the address is
// taken (errno EADDRINUSE) or the socket cannot be made.
int bindAbstract(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  address.sun_path[0] = '\0';
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // The length covers just the bytes in use. In an abstract address trailing zeros count as part
  // of the name, so passing the whole structure would bind a different address.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    // close() may overwrite errno, and owner() needs the reason bind() gave.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Hex keeps spaces and line breaks of an owner's name out of the address, where they would upset
// the parsing in owner(). The limit counts characters of the text, each of which becomes two
// digits: "KI" gives "4b49".
std::string hexOf(std::string_view text, std::size_t characters) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (char c : text.substr(0, characters)) {
    // Without the cast a byte above 127 could be negative and index before the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string textOfHex(std::string_view hex) {
  std::string text;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]);
    const int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) break;
    text += static_cast<char>(high * 16 + low);
  }
  return text;
}

}  // namespace

std::string instrumentAddressPrefix(std::string_view instrument, uid_t user) {
  return "tarnivex-sim/" + std::to_string(user) + "/" + std::string(instrument) + "/";
}

ClaimRegistry::ClaimRegistry(std::string_view instrument, uid_t user)
    : prefix_(instrumentAddressPrefix(instrument, user)) {}

ClaimRegistry::~ClaimRegistry() {
  for (auto& [resource, held] : held_) release(held);
}

std::string ClaimRegistry::lockName(const std::string& resource) const {
  return prefix_ + resource;
}

std::string ClaimRegistry::tagName(const std::string& resource, std::string_view owner) const {
  std::string tag = lockName(resource) + std::string(kOwnerMark);
  // For "tarnivex-sim/1000/default/KIVO/owner/" 37 of the 107 bytes on Linux are taken, which
  // leaves room for 35 characters, so the limit of 32 applies. With no room left the name is
  // simply empty.
  const std::size_t room = tag.size() < kAddressBytes ? (kAddressBytes - tag.size()) / 2 : 0;
  return tag + hexOf(owner, std::min(room, kOwnerCharacters));
}

void ClaimRegistry::release(Held& held) {
  // The tag goes first, while the lock still keeps others out, so the next holder never finds the
  // old owner's tag beside its own lock.
  if (held.tag >= 0) ::close(held.tag);
  if (held.lock >= 0) ::close(held.lock);
  held.tag = held.lock = -1;
}

bool ClaimRegistry::claim(const std::string& resource, std::string_view owner) {
  const auto found = held_.find(resource);
  if (owner.empty()) {
    if (found != held_.end()) {
      release(found->second);
      held_.erase(found);
    }
    return true;
  }
  if (found != held_.end()) {
    Held& held = found->second;
    if (held.owner == owner) return true;
    // Closed before the new one is bound, because two names with the same first 32 characters
    // share one address and the second bind would fail. The lock stays bound throughout, so nobody
    // can slip in during the rename.
    if (held.tag >= 0) ::close(held.tag);
    held.tag = bindAbstract(tagName(resource, owner));
    held.owner = std::string(owner);
    return true;
  }
  Held held;
  held.lock = bindAbstract(lockName(resource));
  if (held.lock < 0) return false;
  // A failure here is accepted: the claim stands on the lock, and other processes then read
  // "another program".
  held.tag = bindAbstract(tagName(resource, owner));
  held.owner = std::string(owner);
  // Held has no destructor, so moving it copies the descriptor numbers and closes nothing;
  // release() does that.
  held_.emplace(resource, std::move(held));
  return true;
}

std::string ClaimRegistry::owner(const std::string& resource) const {
  if (const auto found = held_.find(resource); found != held_.end()) return found->second.owner;
  // /proc/net/unix shows an abstract address with a leading '@'.
  std::string lock(1, '@');
  lock.append(lockName(resource));
  std::string tag = lock;
  tag.append(kOwnerMark);
  std::ifstream table("/proc/net/unix");
  bool locked = false;
  std::string line;
  while (table && std::getline(table, line)) {
    // The address is the last column of a row, so the text after the last space is compared.
    const std::size_t space = line.find_last_of(' ');
    const std::string_view path =
        std::string_view(line).substr(space == std::string::npos ? 0 : space + 1);
    if (path == lock) {
      // The search goes on, since the tag may be listed after the lock.
      locked = true;
    } else if (path.size() > tag.size() && path.substr(0, tag.size()) == tag) {
      const std::string name = textOfHex(path.substr(tag.size()));
      if (!name.empty()) return name;
    }
  }
  if (locked) return std::string(kUnknownOwner);
  // Not listed (or no table to read): whether the address can be taken
  // still tells whether the resource is held.
  const int fd = bindAbstract(lockName(resource));
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  // Only a taken address means held; any other bind failure yields the empty name.
  return errno == EADDRINUSE ? std::string(kUnknownOwner) : std::string();
}

}  // namespace tarnivex::sim
