#pragma once
// A combo field of the report-parameter dialogs over the rows of one company (collaborators,
// sites): its "all" element (-1), "..." opening the company's list (then the combo reloaded on
// the row chosen there) and, where wanted, "X" back to "all". A derived field gives the combo
// and says how the company filters it and which list "..." opens.
#include "framework/autowindows/CBeanCombo.h"

#include <QWidget>
#include <memory>
#include <optional>

class CExtComboBox;
class QPushButton;

class CParserCampoCombo : public QWidget {
    Q_OBJECT
public:
    ~CParserCampoCombo() override;

    void SetDatabase(CDatabase* database);
    // The company whose rows are listed; reloads and selects the stored row.
    void SetSocieta(long idSocieta);
    long GetSocieta() const { return m_lIdSocieta; }
    // The chosen row (the combo's selection), -1 for "all".
    long GetId();
    void SetId(long id);
    void Abilita(bool enable);

    CExtComboBox* Combo() const { return m_combo; }
    QPushButton* Scegli() const { return m_buttonScegli; }
    QPushButton* Pulisci() const { return m_buttonPulisci; }

    void OnScegli();

signals:
    // The user chose a row (in the combo, by "..." or "X").
    void changed();

protected:
    CParserCampoCombo(QWidget* parent, std::unique_ptr<CBeanComboLongData> bean, const QString& testoTutti,
                      bool scegli, bool pulisci);
    CBeanComboLongData& Bean() { return *m_bean; }
    // The company as the bean's filter.
    virtual void FiltraSocieta(long idSocieta) = 0;
    // The company's list for choosing one row: its id, or nothing when cancelled.
    virtual std::optional<long> ScegliInLista(long idSocieta) = 0;

private:
    std::unique_ptr<CBeanComboLongData> m_bean;
    CExtComboBox* m_combo;
    QPushButton* m_buttonScegli = nullptr;
    QPushButton* m_buttonPulisci = nullptr;
    long m_lIdSocieta = -1;
    bool m_bSubclassed = false;
};
