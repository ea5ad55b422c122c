#include "export/html_table.h"

namespace tessaly {

ReplacementTable NewHtmlExporterTable() {
  ReplacementTable table;
  table.SetReplacement('&', "&amp;");
  table.SetReplacement('<', "&lt;");
  table.SetReplacement('>', "&gt;");
  table.SetReplacement('"', "&quot;");
  table.SetReplacement(153, "&trade;");
  table.SetReplacement(169, "&copy;");
  table.SetReplacement(174, "&reg;");
  return table;
}

}  // namespace tessaly
