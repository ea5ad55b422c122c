// The RTF reader: a document read line by line becomes the events of document_events.h for
// any writer, while it is read.
#pragma once

#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/document_events.h"
#include "rtf/line_reader.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

class DocumentReader {
 public:
  DocumentReader(LineReader& input, DocumentWriter& writer, const RtfOptions& options)
      : input_(input), state_(writer, options) {}

  // Starts the document titled `title` and reads it up to its end or its last closing brace.
  void Read(std::string_view title);
  // Ends the text where reading stopped, also when reading failed, and then the document.
  void Finish();

 private:
  LineReader& input_;
  ConversionState state_;
  Format format_;
};

}  // namespace tessaly::rtf
