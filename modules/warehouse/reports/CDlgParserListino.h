#pragma once
// The filter of the price-list prints (parser "parserlistino"): the price list (the official
// one "UFF", the official purchase one "ACQ", then the rows of LISTINO) and the article's
// category, family and group, independent of each other. The masks are not read. The
// condition holds markers.
#include "framework/lists/CDorvoParserDialog.h"

class CParserClassificazione;
class QComboBox;

class CDlgParserListino : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserListino)
public:
    explicit CDlgParserListino(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserListino() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    QComboBox* m_comboListino;
    CParserClassificazione* m_classificazione;
};
