#pragma once
// Whether an article may be deleted: what still uses it (document lines, lots, bills of
// materials naming it as a component), as the text of the refusal; empty when nothing does.
class CDatabase;
class QString;

QString ArticoloInUso(CDatabase* database, const QString& code);
