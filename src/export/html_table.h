// The replacement table that a new HTML exporter starts with.
#pragma once

#include "export/replacement_table.h"

namespace tessaly {

// The entities of HTML's reserved characters and of the trade mark, copyright and registered
// signs (Windows-1252 bytes 153, 169, 174); every other entry is empty.
ReplacementTable NewHtmlExporterTable(Encoding encoding = Encoding::Utf8);

}  // namespace tessaly
