/*
 * Read starts the document and parses its groups; Finish closes what parsing left open and ends
 * the document.
 */
#include "rtf/document_reader.h"

#include "rtf/current_line.h"
#include "rtf/fields.h"
#include "rtf/group_parser.h"
#include "rtf/notes.h"
#include "rtf/paragraphs.h"
#include "rtf/text_events.h"

namespace tessaly::rtf {

void DocumentReader::Read(std::string_view title) {
  state_.writer.StartDocument(DecodeDocumentText(title, state_));
  CurrentLine line(input_);
  ParseGroup(line, state_, format_);
}

void DocumentReader::Finish() {
  // The link and note close before the text they sit in ends.
  EndHyperlink(state_);
  EndNote(format_, state_);
  state_.writer.EndText(LookOf(format_, state_));
  CloseLists(state_);
  state_.writer.EndDocument();
}

}  // namespace tessaly::rtf
