#pragma once
// The printers the counter and the kitchen print on by name (the workstation's receipt
// printer, a department's printer): a context on the printer of that name, null when there is
// none. Tests point the names at PDF files.
#include <QString>
#include <functional>
#include <memory>

class CDC;

namespace counter_printers {

using Opener = std::function<std::unique_ptr<CDC>(const QString& name)>;

std::unique_ptr<CDC> Apri(const QString& name);
// Empty: the system's printers.
void SetOpener(Opener opener);

} // namespace counter_printers
