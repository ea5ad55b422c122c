// A small cache of parsed settings, in C++20.
#include <map>
#include <string_view>
#define CACHE_LIMIT (1'024 * 1'024)  /* bytes */
#define CHECK(x) \
  do { if (!(x)) throw std::logic_error(#x); } while (false)

/* A block comment
   over several lines. */
namespace settings {

template <typename T>
concept Parsable = requires(std::string_view text) {
  { T::parse(text) } noexcept;
};

constexpr auto kPattern = R"(^(\w+)\s*=\s*"([^"]*)"$)";
constexpr auto kHelp = R"help(Usage: settings [--file PATH]
  Reads "key = value" lines; a ")" alone does not end this text.
)help";
inline constexpr char8_t kMark = u8'x';
const wchar_t* const kWide = L"wide \"text\"\n";
static_assert(sizeof(long long) >= 8, "64-bit integers");

class [[nodiscard]] Cache final {
 public:
  explicit Cache(std::size_t limit = CACHE_LIMIT) noexcept : limit_(limit) {}
  virtual ~Cache() = default;

  auto get(std::string_view key) const -> const std::string* {
    if (auto found = entries_.find(std::string(key)); found != entries_.end()) {
      return &found->second;
    }
    return nullptr;
  }

  co_await_free();  // not a coroutine
  bool put(std::string key, std::string value) override;

 private:
  std::size_t limit_;
  std::map<std::string, std::string> entries_;
  static thread_local inline int hits_ = 0x7FFF'FFFF;
  double ratio_ = 1.5e-3, scale_ = 0x1.8p+1, half_ = .5f;
  unsigned long long big_ = 18'446'744'073'709'551'615ULL;
};

}  // namespace settings
