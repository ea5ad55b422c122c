#include "convert/html_to_script.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tessaly {
namespace {

// Indexed by ScriptTarget, like the layouts below.
constexpr std::array<ScriptTargetInfo, 5> kTargets = {{
    {ScriptTarget::Asp, "ASP", "asp", "asp"},
    {ScriptTarget::Perl, "Perl", "perl", "pl"},
    {ScriptTarget::Php, "PHP", "php", "php"},
    {ScriptTarget::Jsp, "JSP", "jsp", "jsp"},
    {ScriptTarget::JavaScript, "JavaScript", "js", "js"},
}};

// The frame of a target's program around its print statements.
struct ScriptLayout {
  std::span<const std::string_view> before;
  std::string_view prefix;
  std::string_view suffix;
  std::span<const std::string_view> after;
};

constexpr std::string_view kAspBefore[] = {"<%"};
constexpr std::string_view kAspAfter[] = {"Response.Write \"\"", "%>"};
constexpr std::string_view kPhpBefore[] = {"<?php"};
constexpr std::string_view kPhpAfter[] = {"?>"};
constexpr std::string_view kJspBefore[] = {"<%"};
constexpr std::string_view kJspAfter[] = {"out.println(\"\");", "%>"};
constexpr std::string_view kJavaScriptBefore[] = {"<script language=\"JavaScript\">", "<!--"};
constexpr std::string_view kJavaScriptAfter[] = {"//-->", "</script>"};

// Indexed by ScriptTarget.
constexpr ScriptLayout kLayouts[] = {
    {kAspBefore, "Response.Write \"", "\" & vbCrLf", kAspAfter},
    {{}, "print \"", "\\n\";", {}},
    {kPhpBefore, "echo \"", "\\n\";", kPhpAfter},
    {kJspBefore, "out.println(\"", "\");", kJspAfter},
    {kJavaScriptBefore, "document.writeln(\"", "\");", kJavaScriptAfter},
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// VBScript strings know no escapes: a quote is doubled, and whatever cannot stand inside the
// literal is concatenated from outside it. "%>" would end the script block, and a CR would
// end the statement.
void AppendAspString(std::string& out, std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      out += "\"\"";
    } else if (c == '>' && i > 0 && line[i - 1] == '%') {
      out += "\" & \">";
    } else if (c == '\r') {
      out += "\" & vbCr & \"";
    } else {
      out += c;
    }
  }
}

// Perl and PHP interpolate variables into double-quoted strings ("@{[ ... ]}" even runs code
// in Perl), so the sigils are escaped along with the backslash and the quote.
void AppendInterpolatingString(std::string& out, std::string_view line, bool escapeAt) {
  for (const char c : line) {
    if (c == '\\' || c == '"' || c == '$' || (escapeAt && c == '@')) out += '\\';
    out += c;
  }
}

// Java and JavaScript strings: a raw CR would end the literal. In JSP "%>" ends the scriptlet
// wherever it stands, and "%\>" is its escape; in a script element "</" may end the element,
// and "<\/" reads the same to JavaScript.
void AppendCLikeString(std::string& out, std::string_view line, char guardedAfter, char guarded) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' || c == '"' || (c == guarded && i > 0 && line[i - 1] == guardedAfter)) {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
}

}  // namespace

std::span<const ScriptTargetInfo> ScriptTargets() {
  return kTargets;
}

const ScriptTargetInfo& InfoOf(ScriptTarget target) {
  return kTargets[static_cast<std::size_t>(target)];
}

const ScriptTargetInfo* FindScriptTarget(std::string_view id) {
  for (const ScriptTargetInfo& info : kTargets) {
    if (EqualIgnoringCase(info.id, id)) return &info;
  }
  return nullptr;
}

void AppendScriptString(std::string& out, std::string_view line, ScriptTarget target) {
  switch (target) {
    case ScriptTarget::Asp:
      AppendAspString(out, line);
      break;
    case ScriptTarget::Perl:
      AppendInterpolatingString(out, line, true);
      break;
    case ScriptTarget::Php:
      AppendInterpolatingString(out, line, false);
      break;
    case ScriptTarget::Jsp:
      AppendCLikeString(out, line, '%', '>');
      break;
    case ScriptTarget::JavaScript:
      AppendCLikeString(out, line, '<', '/');
      break;
  }
}

LineList ConvertHtmlToScript(const LineList& html, ScriptTarget target) {
  const ScriptLayout& layout = kLayouts[static_cast<std::size_t>(target)];
  LineList script;
  script.writeLfOnly = html.writeLfOnly;
  script.lines.reserve(layout.before.size() + html.lines.size() + layout.after.size());
  for (const std::string_view line : layout.before) script.lines.emplace_back(line);
  for (const std::string& line : html.lines) {
    std::string statement(layout.prefix);
    statement.reserve(layout.prefix.size() + line.size() + line.size() / 8 + layout.suffix.size());
    AppendScriptString(statement, line, target);
    statement += layout.suffix;
    script.lines.push_back(std::move(statement));
  }
  for (const std::string_view line : layout.after) script.lines.emplace_back(line);
  return script;
}

}  // namespace tessaly
