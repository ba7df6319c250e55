#pragma once
// The record form of a subsector: description, EAC code, the sector it belongs to (chosen
// with "...") and notes. The form keeps the chosen sector's id and writes SOTTOSETTORE with
// it, since two sectors may share a name; a sector given by name only is written through the
// view SOTTOSETTORE_COMPLETO, which finds it by that name (and refuses an unknown or
// ambiguous one).
#include "framework/dialogs/CDorvoFormDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgSottosettore : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSottosettore)
public:
    CDlgSottosettore(QWidget* parent, CDatabase* database);

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetNome(const QString& nome) { m_strNome = nome; }
    const QString& GetNome() const { return m_strNome; }
    void SetCodiceEAC(const QString& codice) { m_strCodiceEAC = codice; }
    const QString& GetCodiceEAC() const { return m_strCodiceEAC; }
    // The sector by name; SetSettore(id, name) when the caller knows its id.
    void SetSettore(const QString& nome) {
        m_strSettore = nome;
        m_lIdSettore = -1;
    }
    void SetSettore(long id, const QString& nome) {
        m_strSettore = nome;
        m_lIdSettore = id;
    }
    const QString& GetSettore() const { return m_strSettore; }
    long GetIdSettore() const { return m_lIdSettore; }

    virtual bool CheckFields();
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    void SetReadOnly(bool readOnly) override;

    void OnSsListaSettore();

    QLineEdit* m_editNome;
    QLineEdit* m_editCodiceEAC;
    QLineEdit* m_editSettore;
    QPushButton* m_btnSettore;
    QPlainTextEdit* m_editNote;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Writes the row (new or edited) by the sector's id, or through the view by its name.
    // False when an edited row is no longer there. Throws CDBException.
    bool Scrivi(bool nuovo);

    long m_lId = 0;
    QString m_strNome;
    QString m_strCodiceEAC;
    QString m_strSettore;
    long m_lIdSettore = -1;
    QString m_strNote;
};
