// HTML to script: turns HTML into an ASP, Perl, PHP, JSP or JavaScript program that prints it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/line_list.h"

namespace tessaly {

enum class ScriptTarget { Asp, Perl, Php, Jsp, JavaScript };

// How a target is named to the user and on the command line, and the extension of its files.
struct ScriptTargetInfo {
  ScriptTarget target;
  std::string_view name;       // "JavaScript"
  std::string_view id;         // "js"
  std::string_view extension;  // "js"
};

// The five targets in the order of the page's radio buttons.
std::span<const ScriptTargetInfo> ScriptTargets();

const ScriptTargetInfo& InfoOf(ScriptTarget target);

// Finds a target by its command-line id (case ignored); null when none fits.
const ScriptTargetInfo* FindScriptTarget(std::string_view id);

// Appends the line as the body of one of the target's string literals, escaped so that the
// program prints the line exactly as it is.
void AppendScriptString(std::string& out, std::string_view line, ScriptTarget target);

// The target's lines before, one print statement per HTML line, and its lines after. The
// result keeps the break style of the input.
LineList ConvertHtmlToScript(const LineList& html, ScriptTarget target);

}  // namespace tessaly
