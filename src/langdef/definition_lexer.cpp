#include "langdef/definition_lexer.h"

#include <mutex>

namespace tessaly::langdef {
namespace {

// Contexts open at once; deeper is a definition that nests without end. Real definitions
// nest deep: TypeScript's takes three levels for each member of a union type.
constexpr std::size_t kMaxDepth = 1000;
// Distinct context stacks a lexer remembers; past that a stack of one more line collapses to
// the main context, so a document that keeps opening new contexts cannot fill memory.
constexpr std::size_t kMaxStates = 1u << 20;
// Frames kept over all remembered stacks, so that deep stacks cannot fill memory either.
constexpr std::size_t kMaxStoredFrames = 1u << 21;
constexpr std::size_t kMaxDynamicEnds = 1u << 14;
// Steps at one place without moving: a definition that enters and leaves contexts on empty
// matches would otherwise loop for ever.
constexpr int kMaxStepsInPlace = 256;

std::size_t StepBudget(std::size_t lineBytes) {
  return 16 * lineBytes + 256;
}

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

std::vector<int> KeyOf(const ContextStack& stack) {
  std::vector<int> key{stack.firstLine ? 1 : 0};
  for (const Frame& frame : stack.frames) {
    key.push_back(frame.node);
    key.push_back(frame.dynamicEnd);
    key.push_back(static_cast<int>(frame.usedOnce.size()));
    key.insert(key.end(), frame.usedOnce.begin(), frame.usedOnce.end());
  }
  return key;
}

std::size_t NextCharacter(std::string_view line, std::size_t pos) {
  ++pos;
  while (pos < line.size() && (static_cast<unsigned char>(line[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

struct Candidate {
  bool isEnd;
  int index;  // the frame whose end it is, or the child's place in the context's list
  int node;
};

struct CachedSearch {
  enum class Status { kUnknown, kNone, kFound } status = Status::kUnknown;
  std::size_t from = 0;
  MatchSpans spans;
};

// The last plain search of an expression on the line being scanned. Many contexts share an
// expression (the comments, the "next token" of ordered contexts), and a context left and
// entered again searches anew: this answers them without running the expression again.
struct LineSearch {
  std::uint64_t line = 0;  // the scan it belongs to
  std::size_t from = 0;
  bool found = false;
  MatchSpans spans;
};

// An open context as the scan sees it: the style inside it, where it started on this line,
// and its candidates with their searches once it has been the innermost.
struct Level {
  int insideStyle = kNoStyle;
  std::size_t startedAt = 0;
  bool built = false;
  std::vector<Candidate> candidates;
  std::vector<CachedSearch> cache;
};

// What a thread's scans keep from line to line so as not to allocate for each.
struct ScanBuffers {
  // The stack below is that of this state of this lexer, when stackLexer is not 0: a scan
  // of the next line then need not copy it.
  std::uint64_t stackLexer = 0;
  LexState stackState = 0;
  std::vector<Level> levels;  // by depth; only as many as the stack has frames are open
  std::uint64_t lines = 0;
  std::vector<LineSearch> searches;  // by the expression's slot
  std::vector<Token> tokens;
  std::vector<int> paint;
  MatchSpans taken;
  ContextStack stack;
};

class LineScanner {
 public:
  LineScanner(const DefinitionLexer& lexer, std::string_view line, ScanBuffers& buffers)
      : lexer_(lexer),
        grammar_(lexer.Compiled()),
        line_(line),
        stack_(buffers.stack),
        buffers_(buffers),
        scan_(++buffers.lines) {
    buffers_.tokens.clear();
    if (buffers_.searches.size() < static_cast<std::size_t>(grammar_.regexSlots)) {
      buffers_.searches.resize(static_cast<std::size_t>(grammar_.regexSlots));
    }
    for (std::size_t depth = 0; depth < stack_.frames.size(); ++depth) OpenLevel(depth, npos);
  }

  // Whether the scan opened, closed or used up a context: most lines do not.
  bool Changed() const { return changed_; }

  std::vector<Token>& Run() {
    const std::size_t budget = StepBudget(line_.size());
    std::size_t steps = 0;
    int stepsInPlace = 0;
    std::size_t lastPos = npos;
    while (true) {
      if (++steps > budget) return Abandon("takes too many steps on one line");
      stepsInPlace = pos_ == lastPos ? stepsInPlace + 1 : 0;
      if (stepsInPlace > kMaxStepsInPlace) return Abandon("loops on empty matches");
      lastPos = pos_;
      const int chosen = Choose();
      if (chosen == kTooCostly) return Abandon("has an expression that backtracks too much");
      if (chosen < 0) break;
      if (!Take(chosen)) return Abandon("nests contexts too deep");
    }
    Emit(pos_, line_.size(), InsideStyle());
    EndContextsAtLineEnd();
    return tokens_;
  }

 private:
  static constexpr std::size_t npos = std::string_view::npos;
  static constexpr int kTooCostly = -2;

  const CompiledContext& ContextAt(std::size_t depth) const {
    const ContextNode& node = grammar_.nodes[static_cast<std::size_t>(stack_.frames[depth].node)];
    return *grammar_.contexts[static_cast<std::size_t>(node.context)];
  }
  const CompiledContext& ContextOfNode(int node) const {
    return *grammar_.contexts[static_cast<std::size_t>(
        grammar_.nodes[static_cast<std::size_t>(node)].context)];
  }
  int NodeStyle(int node) const { return grammar_.nodes[static_cast<std::size_t>(node)].style; }
  Level& Top() { return buffers_.levels[stack_.frames.size() - 1]; }
  int InsideStyle() const { return buffers_.levels[stack_.frames.size() - 1].insideStyle; }

  const CompiledRegex* EndOf(std::size_t depth) const {
    const Frame& frame = stack_.frames[depth];
    if (frame.dynamicEnd >= 0) return lexer_.DynamicEndRegex(frame.dynamicEnd);
    return ContextAt(depth).end.get();
  }

  // A level's candidates in their priority, for matches at the same place: the ends of the
  // contexts that its not-extending contexts sit in, the outermost first; the children that
  // extend it; its own end; the children that do not extend it. Children keep their order.
  // Only the innermost level searches: the candidates of the others wait until their level is
  // the innermost again, so that a deep stack costs little per line.
  void OpenLevel(std::size_t depth, std::size_t startedAt) {
    std::vector<Level>& levels = buffers_.levels;
    if (levels.size() <= depth) levels.resize(depth + 1);
    const int parentStyle = depth == 0 ? kNoStyle : levels[depth - 1].insideStyle;
    const int own = NodeStyle(stack_.frames[depth].node);
    levels[depth].insideStyle = own != kNoStyle ? own : parentStyle;
    levels[depth].startedAt = startedAt;
    levels[depth].built = false;
  }

  void BuildCandidates() {
    Level& level = Top();
    if (level.built) return;
    level.built = true;
    std::vector<Candidate>& candidates = level.candidates;
    candidates.clear();
    const std::size_t depth = stack_.frames.size() - 1;
    std::size_t outer = depth;
    while (outer >= 1 && !ContextAt(outer).flags.extendParent) --outer;
    for (std::size_t level = outer; level < depth; ++level) {
      if (EndOf(level)) candidates.push_back({true, static_cast<int>(level), -1});
    }
    const std::vector<int>& children = ContextAt(depth).children;
    const auto addChildren = [&](bool extending) {
      for (std::size_t i = 0; i < children.size(); ++i) {
        if (ContextOfNode(children[i]).flags.extendParent == extending) {
          candidates.push_back({false, static_cast<int>(i), children[i]});
        }
      }
    };
    addChildren(true);
    if (EndOf(depth)) candidates.push_back({true, static_cast<int>(depth), -1});
    addChildren(false);
    level.cache.resize(candidates.size());
    for (CachedSearch& search : level.cache) search.status = CachedSearch::Status::kUnknown;
  }

  void CloseLevelsFrom(std::size_t depth) {
    if (depth < stack_.frames.size()) changed_ = true;
    stack_.frames.resize(depth);
  }

  bool Allowed(const Candidate& candidate) const {
    if (candidate.isEnd) return true;
    const CompiledContext& context = ContextOfNode(candidate.node);
    if (context.flags.firstLineOnly && !stack_.firstLine) return false;
    if (context.flags.onceOnly) {
      const std::vector<int>& used = stack_.frames.back().usedOnce;
      if (std::find(used.begin(), used.end(), candidate.index) != used.end()) return false;
    }
    return true;
  }

  const CompiledRegex* RegexOf(const Candidate& candidate) const {
    return candidate.isEnd ? EndOf(static_cast<std::size_t>(candidate.index))
                           : ContextOfNode(candidate.node).match.get();
  }

  // A match the engine cannot use where it is: an empty simple match that changes nothing,
  // or a context that just opened and closed here without taking a character.
  bool Refused(const Candidate& candidate, const MatchSpans& spans) const {
    if (candidate.isEnd) return false;
    const CompiledContext& context = ContextOfNode(candidate.node);
    if (!context.container) return spans.Start() == spans.End() && !context.flags.endParent;
    for (const auto& [node, at] : blocked_) {
      if (node == candidate.node && at == spans.Start()) return true;
    }
    return false;
  }

  // The cached search of a candidate, brought up to the current place.
  SearchResult Search(std::size_t k, CachedSearch& cached) {
    using Status = CachedSearch::Status;
    if ((cached.status == Status::kNone && cached.from <= pos_) ||
        (cached.status == Status::kFound && cached.spans.Start() >= pos_)) {
      return cached.status == Status::kFound ? SearchResult::kFound : SearchResult::kNone;
    }
    const Candidate& candidate = Top().candidates[k];
    const CompiledRegex* regex = RegexOf(candidate);
    std::size_t from = pos_;
    bool notEmpty = false;
    bool first = true;
    while (true) {
      const SearchResult result =
          first ? PlainSearch(*regex, from, cached.spans)
                : regex->Search(line_, from, notEmpty, scratch_, cached.spans);
      first = false;
      if (result == SearchResult::kTooCostly) return result;
      if (result == SearchResult::kNone) {
        cached.status = Status::kNone;
        cached.from = pos_;
        return result;
      }
      if (!Refused(candidate, cached.spans)) break;
      const std::size_t at = cached.spans.Start();
      if (cached.spans.Start() == cached.spans.End() && !notEmpty) {
        from = at;
        notEmpty = true;
      } else {
        if (at >= line_.size()) {
          cached.status = Status::kNone;
          cached.from = pos_;
          return SearchResult::kNone;
        }
        from = NextCharacter(line_, at);
        notEmpty = false;
      }
    }
    cached.status = Status::kFound;
    cached.from = pos_;
    return SearchResult::kFound;
  }

  // The first match at or after `from`, from this line's searches when they tell it.
  SearchResult PlainSearch(const CompiledRegex& regex, std::size_t from, MatchSpans& spans) {
    if (regex.Slot() < 0) return regex.Search(line_, from, false, scratch_, spans);
    LineSearch& last = buffers_.searches[static_cast<std::size_t>(regex.Slot())];
    if (last.line != scan_ || last.from > from || (last.found && last.spans.Start() < from)) {
      const SearchResult result = regex.Search(line_, from, false, scratch_, last.spans);
      if (result == SearchResult::kTooCostly) return result;
      last.line = scan_;
      last.from = from;
      last.found = result == SearchResult::kFound;
    }
    if (!last.found) return SearchResult::kNone;
    spans.offsets.assign(last.spans.offsets.begin(), last.spans.offsets.end());
    return SearchResult::kFound;
  }

  // The candidate whose match starts first, the earlier in the list on a tie; -1 for none.
  int Choose() {
    BuildCandidates();
    int best = -1;
    std::size_t bestStart = npos;
    std::vector<CachedSearch>& cache = Top().cache;
    const std::vector<Candidate>& candidates = Top().candidates;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      if (!Allowed(candidates[k])) continue;
      const SearchResult result = Search(k, cache[k]);
      if (result == SearchResult::kTooCostly) return kTooCostly;
      if (result == SearchResult::kFound && cache[k].spans.Start() < bestStart) {
        best = static_cast<int>(k);
        bestStart = cache[k].spans.Start();
      }
    }
    return best;
  }

  bool Take(int chosen) {
    const Candidate candidate = Top().candidates[static_cast<std::size_t>(chosen)];
    MatchSpans& spans = buffers_.taken;
    spans.offsets = Top().cache[static_cast<std::size_t>(chosen)].spans.offsets;
    Emit(pos_, spans.Start(), InsideStyle());
    if (candidate.isEnd) {
      TakeEnd(static_cast<std::size_t>(candidate.index), spans);
      return true;
    }
    const CompiledContext& context = ContextOfNode(candidate.node);
    if (context.flags.onceOnly) {
      stack_.frames.back().usedOnce.push_back(candidate.index);
      changed_ = true;
    }
    const int own = NodeStyle(candidate.node);
    const int matchStyle = own != kNoStyle ? own : InsideStyle();
    pos_ = spans.End();
    if (!context.container) {
      Paint(spans, matchStyle, context, Where::kMatch, *context.match);
      if (context.flags.endParent && stack_.frames.size() > 1)
        CloseLevelsFrom(stack_.frames.size() - 1);
      return true;
    }
    Paint(spans, context.flags.styleInside ? InsideStyle() : matchStyle, context, Where::kStart,
          *context.match);
    if (stack_.frames.size() >= kMaxDepth) return false;
    Frame frame{candidate.node, -1, {}};
    if (!context.endTemplate.empty()) frame.dynamicEnd = lexer_.DynamicEnd(context, line_, spans);
    stack_.frames.push_back(std::move(frame));
    changed_ = true;
    OpenLevel(stack_.frames.size() - 1, spans.Start());
    return true;
  }

  void TakeEnd(std::size_t depth, const MatchSpans& spans) {
    const CompiledContext& context = ContextAt(depth);
    const int parentStyle = depth == 0 ? kNoStyle : buffers_.levels[depth - 1].insideStyle;
    const int own = NodeStyle(stack_.frames[depth].node);
    const int base = context.flags.styleInside || own == kNoStyle ? parentStyle : own;
    Paint(spans, base, context, Where::kEnd, *EndOf(depth));
    const int node = stack_.frames[depth].node;
    const bool tookNothing = buffers_.levels[depth].startedAt == spans.End();
    std::size_t keep = std::max<std::size_t>(depth, 1);
    if (context.flags.endParent && keep > 1) --keep;
    CloseLevelsFrom(keep);
    if (tookNothing) Block(node, spans.End());
    pos_ = spans.End();
  }

  // A context that opened and closed without taking a character may not open again at the
  // same place, or the two would alternate for ever.
  void Block(int node, std::size_t at) {
    blocked_.emplace_back(node, at);
    Level& top = Top();
    for (std::size_t k = 0; k < top.candidates.size(); ++k) {
      if (top.candidates[k].node == node) top.cache[k].status = CachedSearch::Status::kUnknown;
    }
  }

  // Only the contexts at the top of the stack end with the line: a string that a one-line
  // command opened goes on over the next lines, and the command ends at the first line end
  // it is the innermost at, as definitions such as the shell's expect.
  void EndContextsAtLineEnd() {
    std::size_t keep = stack_.frames.size();
    while (keep > 1 && ContextAt(keep - 1).flags.endAtLineEnd) --keep;
    if (keep < stack_.frames.size()) CloseLevelsFrom(keep);
  }

  // The match in its context's style, with the styles of its sub-patterns over it.
  void Paint(const MatchSpans& spans, int base, const CompiledContext& context, Where where,
             const CompiledRegex& regex) {
    const std::size_t start = spans.Start(), end = spans.End();
    bool any = false;
    for (const SubPatternRule& rule : context.subPatterns) any = any || rule.where == where;
    if (!any || start == end) {
      Emit(start, end, base);
      return;
    }
    std::vector<int>& paint = buffers_.paint;
    paint.assign(end - start, base);
    for (const SubPatternRule& rule : context.subPatterns) {
      if (rule.where != where || rule.style == kNoStyle) continue;
      const int group = rule.number >= 0 ? rule.number : regex.GroupNumber(rule.group);
      if (group < 0 || 2 * static_cast<std::size_t>(group) + 1 >= spans.offsets.size()) continue;
      const std::ptrdiff_t from = spans.offsets[2 * static_cast<std::size_t>(group)];
      const std::ptrdiff_t to = spans.offsets[2 * static_cast<std::size_t>(group) + 1];
      if (from < 0) continue;
      const std::size_t a = std::clamp(static_cast<std::size_t>(from), start, end);
      const std::size_t b = std::clamp(static_cast<std::size_t>(to), a, end);
      std::fill(paint.begin() + static_cast<std::ptrdiff_t>(a - start),
                paint.begin() + static_cast<std::ptrdiff_t>(b - start), rule.style);
    }
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= paint.size(); ++i) {
      if (i == paint.size() || paint[i] != paint[runStart]) {
        Emit(start + runStart, start + i, paint[runStart]);
        runStart = i;
      }
    }
  }

  void Emit(std::size_t start, std::size_t end, int style) {
    if (end <= start) return;
    if (!tokens_.empty() && tokens_.back().style == style &&
        tokens_.back().start + tokens_.back().length == start) {
      tokens_.back().length += end - start;
      return;
    }
    tokens_.push_back({start, end - start, style, style});
  }

  std::vector<Token>& Abandon(const std::string& reason) {
    lexer_.WarnOnce(ContextAt(stack_.frames.size() - 1).place + ": the definition " + reason +
                    "; the rest of the line is left plain");
    Emit(pos_, line_.size(), kNoStyle);
    EndContextsAtLineEnd();
    return tokens_;
  }

  const DefinitionLexer& lexer_;
  const Grammar& grammar_;
  std::string_view line_;
  ContextStack& stack_;
  std::size_t pos_ = 0;
  std::vector<std::pair<int, std::size_t>> blocked_;
  ScanBuffers& buffers_;
  std::vector<Token>& tokens_ = buffers_.tokens;
  bool changed_ = false;
  const std::uint64_t scan_;
  static thread_local SearchScratch scratch_;
};

thread_local SearchScratch LineScanner::scratch_;

}  // namespace

DefinitionLexer::DefinitionLexer(DefinitionCatalog& catalog, const std::string& languageId,
                                 Warn warn)
    : grammar_(BuildGrammar(catalog, languageId)), warn_(std::move(warn)), serial_(NextSerial()) {
  ContextStack start{{Frame{grammar_->rootNode, -1, {}}}, true};
  StateOf(start);  // the initial state, 0
}

std::string_view DefinitionLexer::KindName(int kind) const {
  if (kind < 0 || static_cast<std::size_t>(kind) >= grammar_->styleNames.size()) return "text";
  return grammar_->styleNames[static_cast<std::size_t>(kind)];
}

ContextStack DefinitionLexer::StackOf(LexState state) const {
  std::shared_lock lock(mutex_);
  return stacks_[state < stacks_.size() ? state : 0];
}

LexState DefinitionLexer::StateOf(const ContextStack& stack) const {
  const std::vector<int> key = KeyOf(stack);
  {
    std::shared_lock lock(mutex_);
    if (const auto found = stateOfKey_.find(key); found != stateOfKey_.end()) return found->second;
  }
  std::unique_lock lock(mutex_);
  if (const auto found = stateOfKey_.find(key); found != stateOfKey_.end()) return found->second;
  if (stacks_.size() >= kMaxStates || storedFrames_ + stack.frames.size() > kMaxStoredFrames) {
    lock.unlock();
    WarnOnce(grammar_->languageId + ": too many different context stacks; states collapse");
    return StateOf(ContextStack{{stack.frames.front()}, false});
  }
  const auto state = static_cast<LexState>(stacks_.size());
  stacks_.push_back(stack);
  storedFrames_ += stack.frames.size();
  stateOfKey_.emplace(key, state);
  return state;
}

int DefinitionLexer::DynamicEnd(const CompiledContext& context, std::string_view line,
                                const MatchSpans& start) const {
  const std::string& in = context.endTemplate;
  std::string pattern;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::size_t close = in.find('}', i);
    if (in.compare(i, 3, "\\%{") == 0 && close != std::string::npos) {
      const std::string name = in.substr(i + 3, close - i - 3);
      const std::string group = name.substr(0, name.find('@'));
      const int number = context.match->GroupNumber(group);
      const auto at = 2 * static_cast<std::size_t>(number);
      if (number >= 0 && at + 1 < start.offsets.size() && start.offsets[at] >= 0) {
        pattern += QuoteForRegex(
            line.substr(static_cast<std::size_t>(start.offsets[at]),
                        static_cast<std::size_t>(start.offsets[at + 1] - start.offsets[at])));
      }
      i = close;
    } else if (in[i] == '\\' && i + 1 < in.size()) {
      pattern.append(in, i, 2);
      ++i;
    } else {
      pattern += in[i];
    }
  }
  {
    std::shared_lock lock(mutex_);
    if (const auto found = dynamicEndOfPattern_.find(pattern);
        found != dynamicEndOfPattern_.end()) {
      return found->second;
    }
  }
  std::unique_lock lock(mutex_);
  if (const auto found = dynamicEndOfPattern_.find(pattern); found != dynamicEndOfPattern_.end()) {
    return found->second;
  }
  if (dynamicEnds_.size() >= kMaxDynamicEnds) return -1;
  try {
    dynamicEnds_.push_back(
        std::make_unique<CompiledRegex>(pattern, context.endOptions, context.place));
  } catch (const DefinitionError& error) {
    lock.unlock();
    WarnOnce(error.what());
    return -1;
  }
  const int index = static_cast<int>(dynamicEnds_.size() - 1);
  dynamicEndOfPattern_.emplace(pattern, index);
  return index;
}

const CompiledRegex* DefinitionLexer::DynamicEndRegex(int index) const {
  std::shared_lock lock(mutex_);
  return dynamicEnds_[static_cast<std::size_t>(index)].get();
}

void DefinitionLexer::WarnOnce(const std::string& message) const {
  if (!warned_.exchange(true) && warn_) warn_(message);
}

LexState DefinitionLexer::ScanLine(std::string_view line, LexState state, Encoding,
                                   TokenSink& sink) const {
  static thread_local ScanBuffers buffers;
  ContextStack& stack = buffers.stack;
  if (buffers.stackLexer != serial_ || buffers.stackState != state) {
    std::shared_lock lock(mutex_);
    stack = stacks_[state < stacks_.size() ? state : 0];
  }
  buffers.stackLexer = 0;
  const bool wasFirstLine = stack.firstLine;
  LineScanner scanner(*this, line, buffers);
  const std::vector<Token>& tokens = scanner.Run();
  const bool changed = scanner.Changed();
  if (!tokens.empty()) sink.Take(tokens);
  if (!wasFirstLine && !changed) {
    // Most lines leave the stack as they found it: the state stays, and the next line of the
    // document starts from this very stack.
    buffers.stackLexer = serial_;
    buffers.stackState = state;
    return state;
  }
  stack.firstLine = false;
  return StateOf(stack);
}

}  // namespace tessaly::langdef
