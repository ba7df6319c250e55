#pragma once
// Where report templates are: the report folder as configured ("Report Path", the data
// folder's report/ when empty or missing) and the path of a template named by the database,
// which must stay inside that folder.
#include <QString>

namespace ReportPaths {

// "Report Path" trimmed, "\" read as "/"; the data folder's report/ when empty or missing.
QString ReportFolder();
// The folder joined with a name read from the database; empty when the name is empty or the
// path leads outside the folder (an absolute name, "..", a link out of it).
QString JoinChecked(const QString& folder, const QString& name);

} // namespace ReportPaths
