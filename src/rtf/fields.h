// Fields and bookmarks: a HYPERLINK field's target, kept for its visible result, and the
// names of bookmarks, which links inside the document point to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rtf/char_format.h"
#include "rtf/conversion_state.h"
#include "rtf/current_line.h"

namespace tessaly::rtf {

// The target of a field instruction when it is a HYPERLINK: its address, an in-document
// reference ("\l name") as "#name", or both. Nothing for other fields or a link to nowhere.
std::optional<std::string> HyperlinkTarget(std::string_view instruction);

// Whether a link target may be written as one: http, https, mailto and ftp addresses and
// references without a scheme (relative and in-document ones). A scheme hidden behind blanks,
// control characters or entities, or any other scheme (javascript:, vbscript:, data:), is not.
bool IsSafeLinkTarget(std::string_view target);

// Reads the field instruction group whose "\*" the line begins with and keeps its link target
// for the field's result; the line is left beginning with the group's closing brace.
void ReadFieldInstruction(CurrentLine& line, ConversionState& state);

// The field's result begins at group depth `depth` (\fldrslt): a kept link target opens there.
void StartFieldResult(int depth, const Format& format, ConversionState& state);
// A group ended, leaving depth `depth`: a link opened deeper ends.
void EndGroupAt(int depth, ConversionState& state);
// Ends a link that is still open (a table begins or ends).
void EndHyperlink(ConversionState& state);

// The bookmark that a page number field (PAGEREF name) in the paragraph that the line begins
// names, read ahead within a few KiB of the line; empty when there is none.
std::string PageReferenceAhead(CurrentLine& line, ConversionState& state);

// Reads the bookmark name of the "\*\bkmkstart" group that the line begins with, gives it to
// the writer, and leaves the line beginning with the group's closing brace.
void ReadBookmarkStart(CurrentLine& line, ConversionState& state);

}  // namespace tessaly::rtf
