/*
 * Builds the replacement table a new HTML exporter starts with, in the given encoding, replacing
 * seven bytes by entities.
 */
#include "export/html_table.h"

namespace tessaly {

ReplacementTable NewHtmlExporterTable(Encoding encoding) {
  ReplacementTable table;
  table.SetEncoding(encoding);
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
