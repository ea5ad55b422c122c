// The XML highlighter: a state machine over the range for element and attribute names,
// quoted values with entity references, text, comments, processing instructions, CDATA
// sections and DOCTYPE declarations.
#pragma once

#include <array>
#include <cstdint>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// Splits XML lines into tokens; attribute names containing "xmlns" and their values get a
// look of their own.
class TXMLHighlighter : public TLineScanner {
 public:
  enum Kind : int {
    tkAposAttrValue,
    tkAposEntityRef,
    tkAttribute,
    tkCDATA,
    tkComment,
    tkElement,
    tkEntityRef,
    tkEqual,
    tkNull,
    tkProcessingInstruction,
    tkQuoteAttrValue,
    tkQuoteEntityRef,
    tkSpace,
    tkSymbol,
    tkText,
    tkNsAposAttrValue,
    tkNsAposEntityRef,
    tkNsAttribute,
    tkNsEqual,
    tkNsQuoteAttrValue,
    tkNsQuoteEntityRef,
    tkDocType,
  };
  enum Range : std::uint32_t {
    rsAposAttrValue,
    rsAposEntityRef,
    rsAttribute,
    rsCDATA,
    rsComment,
    rsElement,
    rsEntityRef,
    rsEqual,
    rsProcessingInstruction,
    rsQuoteAttrValue,
    rsQuoteEntityRef,
    rsText,
    rsNsAposAttrValue,
    rsNsAposEntityRef,
    rsNsEqual,
    rsNsQuoteAttrValue,
    rsNsQuoteEntityRef,
    rsDocType,
  };

  TXMLHighlighter();

  THighlighterAttributes* ElementAttri() const { return elementAttri_; }
  THighlighterAttributes* TextAttri() const { return textAttri_; }
  THighlighterAttributes* SpaceAttri() const { return spaceAttri_; }
  THighlighterAttributes* EntityRefAttri() const { return entityRefAttri_; }
  THighlighterAttributes* ProcessingInstructionAttri() const { return processingAttri_; }
  THighlighterAttributes* CDATAAttri() const { return cdataAttri_; }
  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* DocTypeAttri() const { return docTypeAttri_; }
  THighlighterAttributes* AttributeAttri() const { return attributeAttri_; }
  THighlighterAttributes* NamespaceAttributeAttri() const { return nsAttributeAttri_; }
  THighlighterAttributes* AttributeValueAttri() const { return attributeValueAttri_; }
  THighlighterAttributes* NamespaceAttributeValueAttri() const { return nsAttributeValueAttri_; }
  THighlighterAttributes* SymbolAttri() const { return symbolAttri_; }

  // A stored option of the windows that set it; the scanner does not consult it.
  bool WantBracesParsed() const { return wantBracesParsed_; }
  void SetWantBracesParsed(bool value) { wantBracesParsed_ = value; }

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  // A value that is no range of this language counts as the initial range.
  void SetRange(std::uint32_t value) override;
  void ResetRange() override { range_ = rsText; }

 private:
  using ScanProc = void (TXMLHighlighter::*)();

  void BuildDispatchTable();
  void Dispatch() { (this->*procTable_[Current()])(); }
  bool Follows(std::string_view text) const;

  void NullProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SpaceProc();
  void OpenProc();
  void CloseProc();
  void RangeProc();

  void ElementProc();
  void AttributeProc();
  void EqualProc(int kind, Range quoteValueRange, Range aposValueRange);
  void ValueProc(unsigned char quote, int kind, Range entityRange);
  void EntityRefProc(int kind, Range nextRange);

  void CommentProc();
  void ProcessingInstructionProc();
  void CDATAProc();
  void DocTypeProc();
  void TextProc();
  void ScanToClosingMark(unsigned char before, Range nextRange);

  THighlighterAttributes* elementAttri_;
  THighlighterAttributes* textAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* entityRefAttri_;
  THighlighterAttributes* processingAttri_;
  THighlighterAttributes* cdataAttri_;
  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* docTypeAttri_;
  THighlighterAttributes* attributeAttri_;
  THighlighterAttributes* nsAttributeAttri_;
  THighlighterAttributes* attributeValueAttri_;
  THighlighterAttributes* nsAttributeValueAttri_;
  THighlighterAttributes* symbolAttri_;
  bool wantBracesParsed_ = true;
  std::array<ScanProc, 256> procTable_;
};

// Gives an XML highlighter the settings that every XML instance of the program's windows
// carries.
void ApplyFormSettings(TXMLHighlighter& highlighter);

}  // namespace tessaly
