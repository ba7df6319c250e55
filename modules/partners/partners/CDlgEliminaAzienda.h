#pragma once
// The confirmation before a partner is deleted: a fixed warning and the partner's code and
// name; "Si" (IDOK) or "No". The deletion itself is EliminaAzienda below, shared by every
// window that offers it.
#include "platform/widgets/CDialog.h"

class CBaseTreeCtrl;
class CDatabase;
class QLabel;
class QPlainTextEdit;

class CDlgEliminaAzienda : public CDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgEliminaAzienda)

public:
    CDlgEliminaAzienda(QWidget* parent, CDatabase* database);
    ~CDlgEliminaAzienda() override;

    void SetIdAzienda(long id) { m_lIdAzienda = id; }
    BOOL OnInitDialog() override;

    QString GetDatiAzienda() const { return m_strDatiAzienda; }

    // What a deletion came to.
    enum class EEsito { Eliminato, Annullato, NonTrovato, Rifiutato, Errore };

    // Confirms with the user, then deletes the partner and, through the database, what
    // hangs on it, in one transaction. A partner that documents, schedules, cash or container
    // rows still refer to is refused with a message naming it and what holds it; nothing is
    // deleted. The row gone meanwhile: "Soggetto non trovato!" (caption `captionNonTrovato`).
    static EEsito EliminaAzienda(QWidget* owner, CDatabase* database, long id,
                                 const QString& captionNonTrovato = QStringLiteral("ERRORE"));
    // The same deletion for a caller that asked its own question first.
    static EEsito EliminaAziendaConfermata(QWidget* owner, CDatabase* database, long id,
                                           const QString& captionNonTrovato);
    // The callers' sequence on a tree: the selected node must be a partner node of
    // `partnerType` ("Selezionare prima il soggetto che si desidera eliminare!" otherwise);
    // after the deletion its node goes.
    static EEsito EliminaAziendaSelezionata(QWidget* owner, CDatabase* database, CBaseTreeCtrl* tree,
                                            BYTE partnerType);

private:
    CDatabase* m_pDatabase;
    long m_lIdAzienda = -1;
    QString m_strDatiAzienda;
    QLabel* m_staticDati;
    QPlainTextEdit* m_editAvviso;
};
