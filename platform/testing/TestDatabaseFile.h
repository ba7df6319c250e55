#pragma once
// What the test databases' copies share: a copy of the template for a test needs no durability.
#include <QString>

// Marks the database file at `path` (the template's form, not attached) to be written without
// forced writes, so that the engine does not wait for the disk at each commit. False when the
// file is not of that form or cannot be written; it is left as it is then.
bool WithoutForcedWrites(const QString& path);
