#pragma once
// The records the customer, doctor and employee windows exchange with their
// logic and with the stores of those tables.

#include <QDate>
#include <QString>
#include <vector>

namespace qb::masters::people {

struct Customer {
    QString name;
    QString type;  // the chosen type's name; empty: none chosen
    QString addr1;
    QString addr2;
    QString city;
    QString state;
    QString pin;
    QString phone;
    QString e_mail;
    QString tag1;
    QString tag2;
    QDate dt2;  // invalid when the date box does not hold a date
};

struct CustomerType {
    qint64 code = 0;
    QString name;
    QString tag;
};

struct CareRow {
    qint64 count = 0;  // listings.Count
    QString product;   // the product's name
    double qty = 0;
    qint64 pick_day = 0;
};

struct CareDetails {
    bool found = false;  // the customer exists
    QString name, type, addr1, addr2, city, phone;
    std::vector<CareRow> rows;     // in the table's order, up to a missing product
    bool missing_product = false;  // a row names a product that has gone
};

struct Doctor {
    QString name;
    QString address;
    QString phone;
    QString speciality;
};

struct Employee {
    QString name;
    QString add1;
    QString add2;
    QString city;
    QString pin;
    QString ph;
    QString qulif;
    QString exp;
    QString salary;  // as typed; must read as money when not empty
    QString e_id;
    QString ref;
    QDate jdate;
    QDate ldate;  // invalid: keep the stored leaving date
};

}  // namespace qb::masters::people
