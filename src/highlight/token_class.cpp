/*
 * Holds two fixed tables. The first lists the token classes in TokenClass order, each with its CSS
 * class, description and scheme styles. The second maps language attribute names to classes. Theme
 * reading walks the first through TokenClasses to pick each class's look from a scheme, and
 * ThemedStyles uses ClassOfAttribute to give each language attribute that look.
 */
#include "highlight/token_class.h"

#include <strings.h>

namespace tessaly {
namespace {

// The style lists follow the fallbacks of the source view's default language: a scheme that
// has no def:string colours strings as its def:constant.
constexpr TokenClassInfo kClasses[] = {
    {TokenClass::kPlain, "", "text", {}},
    {TokenClass::kComment, "cm", "comment", {"def:comment"}},
    {TokenClass::kDocComment, "dc", "documentation comment", {"def:doc-comment", "def:comment"}},
    {TokenClass::kString, "st", "string", {"def:string", "def:constant"}},
    {TokenClass::kNumber, "nu", "number", {"def:number", "def:decimal", "def:constant"}},
    {TokenClass::kConstant, "co", "constant", {"def:special-constant", "def:constant"}},
    {TokenClass::kKeyword, "kw", "keyword", {"def:keyword", "def:statement"}},
    {TokenClass::kType, "ty", "data type", {"def:type"}},
    {TokenClass::kBuiltin, "bi", "built-in name", {"def:builtin", "def:identifier"}},
    {TokenClass::kFunction, "fn", "function", {"def:function", "def:identifier"}},
    {TokenClass::kVariable, "va", "variable", {"def:variable", "def:identifier"}},
    {TokenClass::kIdentifier, "id", "identifier", {}},
    {TokenClass::kOperator, "op", "operator", {"def:operator", "def:statement"}},
    {TokenClass::kSymbol, "sy", "symbol", {}},
    {TokenClass::kPreprocessor, "pp", "preprocessor directive", {"def:preprocessor"}},
    {TokenClass::kEmbedded, "em", "embedded code", {"def:preprocessor"}},
    {TokenClass::kInstruction, "pi", "processing instruction", {"def:preprocessor"}},
    {TokenClass::kSpecialChar, "sc", "character reference or escape", {"def:special-char"}},
    {TokenClass::kTag, "tg", "element name", {"def:keyword", "def:statement"}},
    {TokenClass::kAttribute, "at", "attribute name", {"def:type"}},
    {TokenClass::kNamespace, "ns", "namespace attribute name", {"def:type"}},
    {TokenClass::kNamespaceValue,
     "nv",
     "namespace attribute value",
     {"def:string", "def:constant"}},
    {TokenClass::kText, "tx", "markup text", {}},
    {TokenClass::kError, "er", "error", {"def:error"}},
};
// Checks only the count. InfoOf indexes this array by the enum's value, so a row out of TokenClass
// order would hand a class another class's info without failing here.
static_assert(std::size(kClasses) == kTokenClassCount);

// One row of kAttributeClasses: an attribute name as a language spells it, compared without case,
// and the class that attribute gets.
struct AttributeClass {
  std::string_view attribute;
  TokenClass tokenClass;
};

// The one table from the languages' attribute names to the shared classes. Two attributes of
// one language that differ in their default look never share a class, so that classes keep
// apart what the language's own colours keep apart.
constexpr AttributeClass kAttributeClasses[] = {
    {"Asp", TokenClass::kEmbedded},
    {"Assembler", TokenClass::kEmbedded},
    {"Attribute Name", TokenClass::kAttribute},
    {"Attribute Value", TokenClass::kString},
    {"CDATA Section", TokenClass::kConstant},
    {"Comment", TokenClass::kComment},
    {"Data type", TokenClass::kType},
    {"Default packages", TokenClass::kBuiltin},
    {"Documentation", TokenClass::kDocComment},
    {"DOCTYPE Section", TokenClass::kPreprocessor},
    {"Element Name", TokenClass::kTag},
    {"Entity Reference", TokenClass::kSpecialChar},
    {"Escape ampersand", TokenClass::kSpecialChar},
    {"Exception", TokenClass::kConstant},
    {"Function", TokenClass::kFunction},
    {"Identifier", TokenClass::kIdentifier},
    {"Illegal char", TokenClass::kError},
    {"Invalid symbol", TokenClass::kError},
    {"Key", TokenClass::kKeyword},
    {"Namespace Attribute Name", TokenClass::kNamespace},
    {"Namespace Attribute Value", TokenClass::kNamespaceValue},
    {"Number", TokenClass::kNumber},
    {"Operator", TokenClass::kOperator},
    {"Pragma", TokenClass::kPreprocessor},
    {"Preprocessor", TokenClass::kPreprocessor},
    {"Processing Instruction", TokenClass::kInstruction},
    {"Reserved word", TokenClass::kKeyword},
    {"Reserved word (PL/SQL)", TokenClass::kKeyword},
    {"Space", TokenClass::kPlain},
    {"SQL*Plus command", TokenClass::kPreprocessor},
    {"String", TokenClass::kString},
    {"Symbol", TokenClass::kSymbol},
    {"Text", TokenClass::kText},
    {"Unknown word", TokenClass::kError},
    {"Value", TokenClass::kString},
    {"Variable", TokenClass::kVariable},
    {"Whitespace", TokenClass::kPlain},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const TokenClassInfo> TokenClasses() {
  return kClasses;
}

// Expects a real class from kPlain to kError; kCount has no row.
const TokenClassInfo& InfoOf(TokenClass tokenClass) {
  return kClasses[static_cast<int>(tokenClass)];
}

// Scans linearly, comparing lengths first and then bytes without case: "reserved word" gives
// kKeyword, and "Reserved" matches nothing and gives kPlain. No name appears twice in the table,
// so the first match is the only one.
TokenClass ClassOfAttribute(std::string_view attributeName) {
  for (const AttributeClass& entry : kAttributeClasses) {
    if (entry.attribute.size() == attributeName.size() &&
        ::strncasecmp(entry.attribute.data(), attributeName.data(), attributeName.size()) == 0) {
      return entry.tokenClass;
    }
  }
  return TokenClass::kPlain;
}

}  // namespace tessaly
