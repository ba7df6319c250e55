/*
 * Declares a list dialog that is given an article code through SetArticoloId and returns the
 * chosen garment through its getters. The code has to be set before the dialog loads its rows, and
 * the garment values are filled when a row is selected.
 */
#pragma once
// The garments of one fashion article, by size and then colour, to pick one of them: its
// size, colour and EAN code. Read-only.
#include "framework/lists/CDorvoListDialog.h"

class QLineEdit;

class CDlgListaCapo : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaCapo)
public:
    enum { IDD = 8100, IDC_LCAPO_ARTICOLO_ID = 9119, IDC_LCAPO_ARTICOLO_DESCRIZIONE = 9358 };
    // The values are the column positions in the list and must match the order in which the
    // columns are inserted and the query's fields are read.
    enum EColonne { COL_TAGLIA, COL_CODICE_COLORE, COL_COLORE, COL_CODICE_EAN };

    explicit CDlgListaCapo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaCapo() override;

    void SetArticoloId(const QString& id) { m_strArticoloId = id; }
    const QString& GetCodiceEAN() const { return m_strCodiceEAN; }
    const QString& GetTaglia() const { return m_strTaglia; }
    const QString& GetCodiceColore() const { return m_strCodiceColore; }
    const QString& GetColore() const { return m_strColore; }
    // Filled from the ARTICOLO table during the load, so it is available even when no garment is
    // chosen.
    const QString& GetDescrizioneArticolo() const { return m_strArticoloDescrizione; }

    CDorvoListCtrl& List() { return m_List; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventSelect() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QString m_strArticoloId;
    QString m_strArticoloDescrizione;
    QString m_strCodiceEAN;
    QString m_strTaglia;
    QString m_strCodiceColore;
    QString m_strColore;
    QLineEdit* m_editArticoloId;
    QLineEdit* m_editArticoloDescrizione;
};
