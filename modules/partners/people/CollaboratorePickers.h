#pragma once
// The own-company and company-site lists as the collaborator form opens them to choose one.
class CDatabase;
class QString;
class QWidget;

namespace CollaboratorePickers {

// The company list in select mode; after OK its choice (id and name) and true.
bool ScegliSocieta(QWidget* parent, CDatabase* database, long& id, QString& nome);
// The sites of the company in select mode; after OK the chosen site's id and true.
bool ScegliSede(QWidget* parent, CDatabase* database, long idSocieta, long& idSede);

} // namespace CollaboratorePickers
