#include "remote/cache_store.h"

#include "text/utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

#include "remote/charset.h"

namespace ravix::remote {

namespace {

// Closes the descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;  // nothing written and no reason given
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<std::string> read_all(int fd) {
  std::string text;
  char buffer[16384];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// Whole seconds from `then` to `now`; negative when `then` lies ahead.
int64_t age_seconds(const timespec& then, const timespec& now) {
  int64_t sec = static_cast<int64_t>(now.tv_sec) - then.tv_sec;
  int64_t nsec = static_cast<int64_t>(now.tv_nsec) - then.tv_nsec;
  if (nsec < 0) --sec;  // borrow: the age is floored, never rounded up
  return sec;
}

}  // namespace

std::string CacheStore::dir_for(const std::string& temp_dir) {
  return temp_dir + "/ravix-" + std::to_string(::getuid());
}

std::optional<CacheStore> CacheStore::open(const std::string& temp_dir) {
  std::string dir = dir_for(temp_dir);
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  struct stat st;
  if (::lstat(dir.c_str(), &st) != 0) return std::nullopt;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) return std::nullopt;
  return CacheStore(std::move(dir));
}

std::string CacheStore::path_of(std::string_view name) const { return dir_ + "/" + std::string(name); }

std::optional<CacheStore::Entry> CacheStore::read(std::string_view name) const {
  // O_NONBLOCK: a FIFO planted under the name would otherwise block the open
  // until a writer appears; for a regular file it changes nothing.
  Fd fd(::open(path_of(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::optional<int64_t> age = age_seconds(st.st_mtim, now);
  if (*age < 0) age.reset();
  std::optional<std::string> text = read_all(fd.get());
  if (!text || !text::is_valid_utf8(*text)) return std::nullopt;
  return Entry{std::move(*text), age, static_cast<int64_t>(st.st_mtim.tv_sec)};
}

std::optional<std::string> CacheStore::read_fresh(std::string_view name, int32_t ttl) const {
  std::optional<Entry> entry = read(name);
  if (!entry || !entry->age || *entry->age >= ttl) return std::nullopt;
  return std::move(entry->text);
}

void CacheStore::remove(std::string_view name) const { ::unlink(path_of(name).c_str()); }

int CacheStore::write(std::string_view name, std::string_view text) const {
  std::string temp = dir_ + "/.partial-XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return errno;
  int error = write_all(fd.get(), text) ? 0 : errno;
  // A full disk may only show when the data is flushed, at close.
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path_of(name).c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

}  // namespace ravix::remote
