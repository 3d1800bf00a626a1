#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <map>
#include <string>
#include <string_view>

namespace tarnivex::sim {

// The first part of every abstract socket address of the simulated
// instrument of that name and user ("tarnivex-sim/1000/default/"): each user
// has an instrument of their own, as each has a cell of their own.
std::string instrumentAddressPrefix(std::string_view instrument, uid_t user);

// Claims of the instrument's modules that every process of the user sees.
// A claim is an abstract unix socket address bound by the claiming process:
// the kernel lets only one socket hold an address, and frees it when the
// socket closes, so a claim dies with its process, crashed or not, and no
// file is ever left behind. The owner's name travels in a second address
// beside it, which other processes read from /proc/net/unix. The addresses
// carry the user's id, so the programs of two users on one machine never
// meet each other's claims.
class ClaimRegistry {
 public:
  // Claims are kept apart per instrument name and user (the process's
  // effective user unless told).
  explicit ClaimRegistry(std::string_view instrument, uid_t user = ::geteuid());
  ~ClaimRegistry();
  ClaimRegistry(const ClaimRegistry&) = delete;
  ClaimRegistry& operator=(const ClaimRegistry&) = delete;

  // Claims the resource ("KIVO", "TIMER1") for the owner; the empty owner
  // gives it back. A resource another process holds stays with it; giving
  // back what this process does not hold changes nothing. Taking the address
  // is the one step that both checks and claims, so of two processes that
  // claim at once exactly one gets it. Answers whether this process holds
  // the resource for the owner now (true after giving back).
  bool claim(const std::string& resource, std::string_view owner);

  // The name of the holder: this process's own claim, or another process's
  // (its first 32 characters, fewer where a long instrument name leaves no
  // room in the address), or "another program" when its name cannot be
  // read; empty when the resource is free.
  std::string owner(const std::string& resource) const;

  bool heldHere(const std::string& resource) const { return held_.count(resource) != 0; }

 private:
  struct Held {
    int lock = -1;
    int tag = -1;
    std::string owner;
  };

  std::string lockName(const std::string& resource) const;
  std::string tagName(const std::string& resource, std::string_view owner) const;
  void release(Held& held);

  std::string prefix_;
  std::map<std::string, Held> held_;
};

}  // namespace tarnivex::sim
