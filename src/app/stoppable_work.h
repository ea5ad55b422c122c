// Long work that ends early when the window asks it to stop: the conversions themselves know
// nothing of stopping, so what they read is wrapped instead. A stopped RTF conversion sees its
// document end; a stopped code export is interrupted at its next line.
#pragma once

#include <array>
#include <ios>
#include <istream>
#include <span>
#include <stop_token>
#include <streambuf>
#include <string_view>

#include "highlight/lexer.h"

namespace tessaly {

// Thrown through an export when its work is asked to stop; the work catches it.
struct WorkStopped {};

// A lexer that scans as the one it wraps until a stop is requested, then throws WorkStopped.
class StoppingLexer final : public Lexer {
 public:
  StoppingLexer(const Lexer& lexer, std::stop_token stop) : lexer_(lexer), stop_(std::move(stop)) {}

  LexState InitialState() const override { return lexer_.InitialState(); }
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override {
    if (stop_.stop_requested()) throw WorkStopped();
    return lexer_.ScanLine(line, state, encoding, sink);
  }
  std::span<const StyleSpec> Styles() const override { return lexer_.Styles(); }
  std::string_view KindName(int kind) const override { return lexer_.KindName(kind); }

 private:
  const Lexer& lexer_;
  std::stop_token stop_;
};

// Reads a stream in blocks and ends it early once a stop is requested.
class StoppingInput final : public std::streambuf {
 public:
  StoppingInput(std::istream& source, std::stop_token stop)
      : source_(source), stop_(std::move(stop)) {}

 protected:
  int_type underflow() override {
    if (stop_.stop_requested()) return traits_type::eof();
    source_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
    const std::streamsize got = source_.gcount();
    // A failed read must not look like the end of the document: the reading stream takes
    // this as its own failure.
    if (source_.bad()) throw std::ios_base::failure("input/output error");
    if (got <= 0) return traits_type::eof();
    setg(block_.data(), block_.data(), block_.data() + got);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::istream& source_;
  std::stop_token stop_;
  std::array<char, 1 << 16> block_{};
};

}  // namespace tessaly
