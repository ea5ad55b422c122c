// The kinds of token that every language shares (comment, string, keyword, ...): what a
// theme gives a look to and what the CSS classes of exported code name.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tessaly {

enum class TokenClass {
  kPlain,  // blanks and text of no particular kind: no class, the page's own look
  kComment,
  kDocComment,
  kString,
  kNumber,
  kConstant,
  kKeyword,
  kType,
  kBuiltin,
  kFunction,
  kVariable,
  kIdentifier,
  kOperator,
  kSymbol,
  kPreprocessor,
  kEmbedded,
  kInstruction,
  kSpecialChar,
  kTag,
  kAttribute,
  kNamespace,
  kNamespaceValue,
  kText,
  kError,
  kCount
};

inline constexpr int kTokenClassCount = static_cast<int>(TokenClass::kCount);

struct TokenClassInfo {
  TokenClass tokenClass;
  // The CSS class of exported code: short, stable, empty for kPlain.
  std::string_view cssClass;
  // What the class is, for stylesheets and theme listings.
  std::string_view description;
  // The GNOME source view style scheme styles that give the class its look, the first one a
  // scheme defines winning; none means the scheme's text look.
  std::array<std::string_view, 3> schemeStyles;
};

// Every class in the order of TokenClass.
std::span<const TokenClassInfo> TokenClasses();
const TokenClassInfo& InfoOf(TokenClass tokenClass);

// The class of a language's attribute, by its name ("Reserved word" is kKeyword); names of
// no known kind are kPlain.
TokenClass ClassOfAttribute(std::string_view attributeName);

}  // namespace tessaly
