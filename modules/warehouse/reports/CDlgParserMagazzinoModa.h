#pragma once
// The filter of the fashion stock reports (parser "parsermagazzinomoda"): the stock filter
// with season (bit 19), line (bit 20) and fabric (bit 21), each a combo whose items carry
// their key, first item all; the same bits of the mandatory mask require a choice.
#include "warehouse/reports/CDlgParserMagazzino1.h"

class QComboBox;
class QPushButton;

class CDlgParserMagazzinoModa : public CDlgParserMagazzino1 {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserMagazzinoModa)
public:
    explicit CDlgParserMagazzinoModa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserMagazzinoModa() override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    // The keys chosen, empty for all.
    QString GetStagione() const { return m_strStagione; }
    QString GetLinea() const { return m_strLinea; }
    QString GetTessuto() const { return m_strTessuto; }

    void OnScegliStagione();
    void OnScegliLinea();
    void OnScegliTessuto();

    QComboBox* m_comboStagione;
    QComboBox* m_comboLinea;
    QComboBox* m_comboTessuto;
    QPushButton* m_buttonStagione;
    QPushButton* m_buttonLinea;
    QPushButton* m_buttonTessuto;

private:
    // The combo's rows: the first item (all, the empty key), then the table's rows by description.
    void Carica(QComboBox* combo, const char* tabella, const QString& primo);
    // The key of the selected item; no selection keeps the old key.
    static void Memorizza(const QComboBox* combo, QString& key);
    static void Seleziona(QComboBox* combo, const QString& key);
    void CaricaTutte();

    QString m_strStagione;
    QString m_strLinea;
    QString m_strTessuto;
};
