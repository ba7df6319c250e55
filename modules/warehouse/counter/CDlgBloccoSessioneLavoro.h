#pragma once
// Locks the work session: the cashier types a code twice, then the dialog stays up, covering
// the work, until the same code is typed again. Nothing is stored: the code lives in the
// dialog while it is shown. Once locked neither Escape nor the window's close button ends it.
#include "framework/dialogs/CDorvoDialog.h"

class QLabel;
class QLineEdit;

class CDlgBloccoSessioneLavoro : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgBloccoSessioneLavoro)
public:
    enum { IDD = 8219 };
    static constexpr int IDC_CODICE = 9529;
    static constexpr int IDC_PROMPT = 9652;
    static constexpr int IDC_HTML = 9656;
    static constexpr int IDC_IMMAGINE = 9533;
    static constexpr UINT IDB_INIZIO = 8085;
    static constexpr UINT IDB_CONFERMA = 8225;
    static constexpr UINT IDB_BLOCCATO = 8222;

    explicit CDlgBloccoSessioneLavoro(QWidget* parent = nullptr);
    ~CDlgBloccoSessioneLavoro() override;

    bool OnEventPreLoad() override;
    bool OnEventOK() override;
    bool OnEventCancel() override { return !m_bBloccato; }
    void OnCancel() override;

    bool IsBloccato() const { return m_bBloccato; }
    int GetStep() const { return m_nStep; }
    int GetCodiciErrati() const { return m_nCodiciErrati; }
    // The bitmap the picture label shows.
    UINT GetImmagine() const { return m_nImmagine; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void MostraImmagine(UINT id);

    QString m_strCodiceBlocco;
    int m_nStep = 0;
    int m_nCodiciErrati = 0;
    bool m_bBloccato = false;
    UINT m_nImmagine = 0;
    QLineEdit* m_editCodice;
    QLabel* m_labelPrompt;
    QLabel* m_html;
    QLabel* m_immagine;
};
