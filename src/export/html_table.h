// The replacement table that a new HTML exporter starts with.
#pragma once

#include "export/replacement_table.h"

namespace tessaly {

// HTML's four special characters and the trade mark, copyright and registered signs become
// named references; every other entry is empty.
ReplacementTable NewHtmlExporterTable();

}  // namespace tessaly
