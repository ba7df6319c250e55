#pragma once
// The partner selector that forms place in their layout: the partner's code (typed, or chosen
// with "..." in the partner selection dialog), its name beside it, and "X" to clear the
// choice. Typing a code shows the name of the partner that has it; a code that no partner has
// (or one that is not a number) shows none.
#include "framework/autowindows/CDorvoAutoChildSelect.h"

class QLineEdit;
class QPushButton;

class CChildSelectSoggetto : public CDorvoAutoChildSelect {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildSelectSoggetto)

public:
    enum { IDD = 5598 };

    explicit CChildSelectSoggetto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildSelectSoggetto() override;

    using CDorvoAutoChildSelect::Create;
    bool Create(QWidget* parent) override;
    // id >= 0: the code becomes the id, the name stays; id < 0: code and name emptied.
    void SetID(long id) override;
    // Shows the code, which looks the name up.
    void Select() override;
    // The code as a number; -1 when it is empty or no number.
    long GetID() const override;
    long Save() override { return GetID(); }

    bool OnEventPreLoad() override;

    QString GetCodice() const { return m_strCodice; }
    QString GetNome() const { return m_strNome; }
    QLineEdit* GetEditCodice() const { return m_editCodice; }
    QLineEdit* GetEditNome() const { return m_editNome; }

    void OnSeleziona();
    void OnCancella();
    void OnChangeCodice();

private:
    QString m_strCodice;
    QString m_strNome;
    QLineEdit* m_editCodice;
    QLineEdit* m_editNome;
    QPushButton* m_btnSeleziona;
    QPushButton* m_btnCancella;
};
