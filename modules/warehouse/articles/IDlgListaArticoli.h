#pragma once
// What other windows see of the article lists: the search texts they preset before showing the
// list modally and the article the user chose. The concrete lists bind the search texts to
// their fields and fill the chosen code and description.
#include "framework/lists/CDorvoListDialog.h"

class IDlgListaArticoli : public CDorvoListDialog {
    DECLARE_DYNAMIC(IDlgListaArticoli)
public:
    // The name of the article-code column.
    static constexpr const char* ARTICOLO_ID = "ID";

    ~IDlgListaArticoli() override = default;

    void SetRicercaCodiceArticolo(const QString& codice) { m_strRicercaCodice = codice; }
    void SetRicercaCodiceEAN(const QString& ean) { m_strRicercaEAN = ean; }
    void SetRicercaDescrizione(const QString& descrizione) { m_strRicercaDescrizione = descrizione; }
    void LockSelezioneTipoArticolo(bool lock) { m_bLockTipoArticolo = lock; }
    virtual void SetTipoArticolo(long tipo) { m_lTipoArticolo = tipo; }

    // The article the user chose.
    const QString& GetID() const { return m_strID; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    // The search presets.
    const QString& GetRicercaCodiceArticolo() const { return m_strRicercaCodice; }
    const QString& GetRicercaCodiceEAN() const { return m_strRicercaEAN; }
    const QString& GetRicercaDescrizione() const { return m_strRicercaDescrizione; }

protected:
    IDlgListaArticoli(UINT nIDTemplate, QWidget* parent, CDatabase* database)
        : CDorvoListDialog(nIDTemplate, parent, database) {}

    bool m_bLockTipoArticolo = false;
    long m_lTipoArticolo = -1;
    QString m_strRicercaCodice;
    QString m_strRicercaEAN;
    QString m_strRicercaDescrizione;
    QString m_strID;
    QString m_strDescrizione;
};
