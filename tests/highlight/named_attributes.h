// A highlighter that has only attributes, for tests of the framework's attribute handling.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "highlight/legacy_highlighter.h"

namespace tessaly::test {

class NamedAttributes : public TLineScanner {
 public:
  NamedAttributes(std::initializer_list<std::string> names) : TLineScanner(0) {
    for (const std::string& name : names) {
      AddAttribute(std::make_unique<THighlighterAttributes>(name));
    }
    CaptureAttributeDefaults();
  }
  THighlighterAttributes* DefaultAttribute(int) const override { return nullptr; }
  THighlighterAttributes* TokenAttribute() const override { return nullptr; }
  std::string_view TokenKindName(int) const override { return "tkNull"; }
  // Every line is empty to this highlighter.
  void Next() override { tokenPos_ = run_; }
};

}  // namespace tessaly::test
