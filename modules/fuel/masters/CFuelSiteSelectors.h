#pragma once
// The company and depot selectors of the fuel-station windows: the own companies by name, the
// sites of the chosen company as depots ("%s, %s %s (%s)" of site type, postal zone, street
// and province, or site type, postal zone, province and street in the province order), each
// item keeping its ID. A selector's value is the chosen item's ID, -1 when none is chosen.
#include <QString>

class CDatabase;
class QComboBox;
class QWidget;

class CFuelSiteSelectors {
public:
    enum EDepotText { eStreetOrder, eProvinceOrder };

    CFuelSiteSelectors(QComboBox* company, QComboBox* depot, EDepotText text);

    // Every own company (the depots are emptied); a database error is thrown.
    void FillCompanies(CDatabase* database);
    // The sites of the company.
    void FillDepots(CDatabase* database, long company);
    // Chooses the item of the ID; false (and nothing chosen) when there is none.
    bool SelectCompany(long id);
    bool SelectDepot(long id);
    // Chooses the first depot, when there is one.
    void SelectFirstDepot();
    long Company() const;
    long Depot() const;

    // The depot's text in the given order.
    static QString DepotText(EDepotText text, const QString& siteType, const QString& zone,
                             const QString& street, const QString& province);
    // The background of a mandatory selection: RGB(235, 231, 254).
    static void PaintMandatory(QWidget* control);
    // The logged-in user's company and company site (-1 when nobody is logged in).
    static long UserCompany();
    static long UserSite();

private:
    QComboBox* m_company;
    QComboBox* m_depot;
    EDepotText m_text;
};
