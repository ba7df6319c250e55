#pragma once
// "Configura pulsante": one article button of a section, inserted (operation 1) or modified
// (2): the article it sells, its caption, position, image and own colour.
#include "framework/dialogs/CDorvoFormDialog.h"

class CColorSelect;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class CDlgTouchPulsante : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTouchPulsante)
public:
    enum {
        IDD = 7987,
        IDC_CODICE = 9958,
        IDC_DESCRIZIONE_ARTICOLO = 9960,
        IDC_SCEGLI_ARTICOLO = 9961,
        IDC_DESCRIZIONE = 9962,
        IDC_POSIZIONE = 9963,
        IDC_ICONA = 9955,
        IDC_COLORE_PROPRIO = 8651,
        IDC_COLORE = 8652,
    };

    explicit CDlgTouchPulsante(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgTouchPulsante() override;

    void SetSezione(long id) { m_lSezione = id; }
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    // A button sells an article: without one it is refused (said, focus on "...").
    virtual bool ControllaArticolo();

    // The article search: the chosen article, and the caption from its description.
    void OnScegliArticolo();
    void OnScegliIcona();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void MostraIcona();

    long m_lSezione = -1;
    long m_lId = -1;
    long m_lIcona = -1;
    QString m_strArticolo;
    QString m_strDescrizioneArticolo;
    QString m_strDescrizione;
    int m_nPosizione = 1;
    int m_bColoreProprio = 0;

    QLineEdit* m_editArticolo = nullptr;
    QLineEdit* m_editDescrizioneArticolo = nullptr;
    QPushButton* m_btnArticolo = nullptr;
    QLineEdit* m_editDescrizione = nullptr;
    QSpinBox* m_spinPosizione = nullptr;
    QPushButton* m_btnIcona = nullptr;
    QCheckBox* m_checkColore = nullptr;
    CColorSelect* m_btnColore = nullptr;
};
