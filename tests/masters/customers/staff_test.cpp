// Doctors and employees.
#include "masters/staff.h"

#include <gtest/gtest.h>

#include "masters/customers_text.h"
#include "support/shop.h"

using namespace qb::masters::people;
namespace ctext = qb::masters::ctext;
using qb::db::Database;
using qb::db::DbError;
using qb::db::OpenMode;

namespace {

// Exercises the doctor and employee functions on a shop's file, checking the Outcome of a call and
// then what the file holds. Doctors are looked up by their stored upper-case name, employees by
// the code that add_employee returns. The delete functions take the confirmation question as a
// callback, and readable_now() is called from inside it to learn whether the file is locked while
// the user would be thinking. staff() supplies an employee that add_employee accepts, so a test
// can spoil one field at a time.
class StaffTest : public ::testing::Test {
  protected:
    qb::testing::Shop shop;

    // True when the file can be read right now (no station holds it exclusively).
    bool readable_now() const {
        try {
            Database::open(shop.file(), OpenMode::SharedReadOnly);
            return true;
        } catch (const DbError& e) {
            // Busy is the one failure expected here; another DbError fails the test. EXPECT is
            // used because ASSERT returns without a value and does not compile in a function
            // returning bool.
            EXPECT_TRUE(e.is_busy()) << e.what();
            return false;
        }
    }
};

Employee staff(const QString& name, const QString& salary = QStringLiteral("12000")) {
    Employee e;
    e.name = name;
    e.salary = salary;
    e.jdate = QDate(2023, 4, 1);
    return e;
}

}  // namespace

TEST_F(StaffTest, DoctorsAreStoredUpperCaseAndUniqueInAnyCase) {
    // The braces fill name, address, phone and speciality in that order. The name is stored as DR.
    // D'SOUZA, trimmed and in upper case.
    ASSERT_TRUE(add_doctor(shop.file(),
                           {QStringLiteral(" dr. d'souza "), QStringLiteral("MG Road"), {}, {}})
                    .ok);
    const Outcome dup = add_doctor(shop.file(), {QStringLiteral("Dr. D'Souza"), {}, {}, {}});
    EXPECT_EQ(dup.message.text, ctext::kDoctorExist);
    EXPECT_EQ(dup.message.icon, qb::msg::Icon::Critical);
    // A name of spaces only counts as missing. This refusal carries a text but no title.
    const Outcome empty = add_doctor(shop.file(), {QStringLiteral("  "), {}, {}, {}});
    EXPECT_EQ(empty.message.text, ctext::kInvalidData);
    EXPECT_TRUE(empty.message.title.isEmpty());
    EXPECT_EQ(doctor_names(shop.file()), QStringList{QStringLiteral("DR. D'SOUZA")});
    const auto d = load_doctor(shop.file(), QStringLiteral("DR. D'SOUZA"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->address, QStringLiteral("MG Road"));
    // The phone was left out when adding, and an omitted field is stored as "-".
    EXPECT_EQ(d->phone, QStringLiteral("-"));
}

TEST_F(StaffTest, ModifyingADoctorNeedsAChoiceKeepsEmptiedBoxesAndRefusesAnothersName) {
    ASSERT_TRUE(
        add_doctor(shop.file(),
                   {QStringLiteral("RAO"), QStringLiteral("Camp"), QStringLiteral("123"), {}})
            .ok);
    ASSERT_TRUE(add_doctor(shop.file(), {QStringLiteral("MEHTA"), {}, {}, {}}).ok);

    // Nothing chosen: refused, nothing written.
    const Outcome none = modify_doctor(shop.file(), QString(), {QStringLiteral("X"), {}, {}, {}});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message.text, ctext::kInvalidSelection);
    EXPECT_EQ(none.focus, Field::List);
    // "mehta" becomes MEHTA, which belongs to the other doctor, so RAO keeps his name.
    EXPECT_EQ(
        modify_doctor(shop.file(), QStringLiteral("RAO"), {QStringLiteral("mehta"), {}, {}, {}})
            .message.text,
        ctext::kDoctorExists);
    // The same name, another case, an emptied address: saves, the address stays.
    ASSERT_TRUE(modify_doctor(shop.file(), QStringLiteral("RAO"),
                              {QStringLiteral("rao"), QString(), QStringLiteral("456"),
                               QStringLiteral("ENT")})
                    .ok);
    // Found under RAO again, since "rao" in upper case is the same name. The phone went from 123
    // to 456, while the empty address left Camp in place.
    auto d = load_doctor(shop.file(), QStringLiteral("RAO"));
    EXPECT_EQ(d->address, QStringLiteral("Camp"));
    EXPECT_EQ(d->phone, QStringLiteral("456"));
    EXPECT_EQ(d->speciality, QStringLiteral("ENT"));
    // The name is the doctor's key, so after this call he can only be found as RAO K. The list
    // below is sorted by name: MEHTA comes first although he was added second.
    ASSERT_TRUE(
        modify_doctor(shop.file(), QStringLiteral("RAO"), {QStringLiteral("rao k"), {}, {}, {}})
            .ok);
    EXPECT_EQ(doctor_names(shop.file()),
              (QStringList{QStringLiteral("MEHTA"), QStringLiteral("RAO K")}));
}

TEST_F(StaffTest, DeletingADoctorAsksWithTheFileFreeAndKeepsHimOnNo) {
    ASSERT_TRUE(add_doctor(shop.file(), {QStringLiteral("RAO"), {}, {}, {}}).ok);
    bool held = false;
    // The callback probes the file at the very moment the question would be on screen, then
    // answers no. A lock held across the question would keep other stations out until somebody
    // replied.
    const Outcome no = delete_doctor(shop.file(), QStringLiteral("RAO"), [&] {
        held = !readable_now();
        return false;
    });
    EXPECT_FALSE(held);  // the question is asked while the file is free
    EXPECT_FALSE(no.ok);
    // Answering no is not an error, so ok is false but there is no message to show.
    EXPECT_TRUE(no.message.text.isEmpty());
    EXPECT_TRUE(readable_now());
    EXPECT_EQ(doctor_names(shop.file()).size(), 1);

    EXPECT_TRUE(delete_doctor(shop.file(), QStringLiteral("RAO"), [] { return true; }).ok);
    EXPECT_TRUE(doctor_names(shop.file()).isEmpty());
    // He is already gone, so even a yes ends in the not-found message.
    EXPECT_EQ(delete_doctor(shop.file(), QStringLiteral("RAO"), [] { return true; }).message.text,
              ctext::kDoctorNotFound);
}

TEST_F(StaffTest, AddingAnEmployeeChecksNameSalaryAndDateAndGivesItsNumber) {
    struct Case {
        Employee e;
        QString text, title;
        Field focus;
    };
    Employee no_date = staff(QStringLiteral("Anil"));
    no_date.jdate = QDate();
    // Each case has one fault. A salary that is missing, not a number, negative, too large or
    // written with a thousands comma gets the same text and title, with the focus on the salary
    // box.
    const Case cases[] = {
        {staff(QStringLiteral(" ")), ctext::kInvalidData, ctext::kTitleInvalidData, Field::Name},
        {staff(QStringLiteral("Anil"), QString()), ctext::kInvalidDataBlank,
         ctext::kTitleInvalidDataLeadingBlank, Field::Salary},
        {staff(QStringLiteral("Anil"), QStringLiteral("ten thousand")), ctext::kInvalidDataBlank,
         ctext::kTitleInvalidDataLeadingBlank, Field::Salary},
        {staff(QStringLiteral("Anil"), QStringLiteral("-5")), ctext::kInvalidDataBlank,
         ctext::kTitleInvalidDataLeadingBlank, Field::Salary},
        // Beyond the range of money, or not exactly an amount: never another number.
        {staff(QStringLiteral("Anil"), QStringLiteral("9999999999999999")),
         ctext::kInvalidDataBlank, ctext::kTitleInvalidDataLeadingBlank, Field::Salary},
        {staff(QStringLiteral("Anil"), QStringLiteral("1,234.50")), ctext::kInvalidDataBlank,
         ctext::kTitleInvalidDataLeadingBlank, Field::Salary},
        {no_date, ctext::kInvalidDate, ctext::kTitleInvalidData, Field::Date},
    };
    for (const Case& k : cases) {
        const Outcome o = add_employee(shop.file(), k.e);
        EXPECT_EQ(o.message.text, k.text);
        EXPECT_EQ(o.message.title, k.title);
        EXPECT_EQ(o.focus, k.focus);
    }
    // One count after the loop covers every refused case.
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM employee")), 0);

    const Outcome first =
        add_employee(shop.file(), staff(QStringLiteral("Anil"), QStringLiteral("12500.5")));
    ASSERT_TRUE(first.ok);
    EXPECT_GT(first.code, 0);
    // Another case and a trailing space still make the same name.
    EXPECT_EQ(add_employee(shop.file(), staff(QStringLiteral("ANIL "))).message.text,
              ctext::kEmployeeExistsAdd);
    const auto e = load_employee(shop.file(), first.code);
    ASSERT_TRUE(e);
    // The salary is read back with two decimals, so the typed 12500.5 returns as 12500.50.
    EXPECT_EQ(e->salary, QStringLiteral("12500.50"));
    EXPECT_EQ(e->e_id, QStringLiteral("-"));  // until saved in the modify window
    EXPECT_EQ(e->city, QStringLiteral("-"));
    EXPECT_EQ(e->jdate, QDate(2023, 4, 1));
    auto row = shop.open()->query_one(QStringLiteral("SELECT * FROM employee WHERE code = ?"),
                                      {first.code});
    // Compares the stored column as money, so the check does not depend on how load_employee
    // formats it.
    EXPECT_EQ(row->currency(QStringLiteral("salary")),
              qb::Currency::parse(QStringLiteral("12500.5")));
}

TEST_F(StaffTest, ModifyingAnEmployeeWritesHisNumberAndKeepsAClearedLeavingDate) {
    const qint64 anil = add_employee(shop.file(), staff(QStringLiteral("Anil"))).code;
    ASSERT_TRUE(add_employee(shop.file(), staff(QStringLiteral("Sunil"))).ok);

    // The loaded record is edited and saved twice. The first save sets the leaving date, and the
    // second passes an empty one along with a new city.
    Employee e = *load_employee(shop.file(), anil);
    e.ldate = QDate(2024, 3, 31);
    e.salary = QString();  // may be emptied here
    ASSERT_TRUE(modify_employee(shop.file(), anil, e).ok);
    e.ldate = QDate();  // cleared box
    e.city = QStringLiteral("Thane");
    ASSERT_TRUE(modify_employee(shop.file(), anil, e).ok);
    const Employee back = *load_employee(shop.file(), anil);
    // The record passed in still carried the "-" given on adding, so modify_employee fills in the
    // number from the code and not from the record.
    EXPECT_EQ(back.e_id, QString::number(anil));
    // An empty leaving date means no change: the date from the first save is still there after the
    // second.
    EXPECT_EQ(back.ldate, QDate(2024, 3, 31));
    EXPECT_EQ(back.city, QStringLiteral("Thane"));
    // An empty salary is stored as zero here, whereas add_employee refuses it.
    EXPECT_EQ(back.salary, QStringLiteral("0.00"));

    // "sunil" matches the stored Sunil. The three refusals here are another employee's name, no
    // employee chosen and a blank name.
    EXPECT_EQ(modify_employee(shop.file(), anil, staff(QStringLiteral("sunil"))).message.text,
              ctext::kEmployeeExistsMod);
    EXPECT_EQ(modify_employee(shop.file(), std::nullopt, staff(QStringLiteral("X"))).message.text,
              ctext::kInvalidSelection);
    EXPECT_EQ(modify_employee(shop.file(), anil, staff(QString())).message.text,
              ctext::kInvalidDataBlank);
}

TEST_F(StaffTest, AnEmployeeOnABillLineIsNotDeleted) {
    const qint64 anil = add_employee(shop.file(), staff(QStringLiteral("Anil"))).code;
    const qint64 sunil = add_employee(shop.file(), staff(QStringLiteral("Sunil"))).code;
    // The bill line refers to the employee by his code in sales_boy, and that reference is what
    // blocks the deletion.
    shop.open()->exec(QStringLiteral("INSERT INTO bills (op, sales_boy) VALUES (1, ?)"), {anil});

    // The answer is yes, so the refusal can only come from the bill line.
    const Outcome refused = delete_employee(shop.file(), anil, [] { return true; });
    EXPECT_EQ(refused.message.text, ctext::kEmployeeInBills);
    EXPECT_EQ(refused.message.title, ctext::kTitleRegret);
    // Sunil is on no bill, so here it is the answer no that keeps him. The count of 2 below covers
    // both attempts.
    EXPECT_FALSE(delete_employee(shop.file(), sunil, [] { return false; }).ok);
    EXPECT_EQ(shop.count(QStringLiteral("SELECT COUNT(*) FROM employee")), 2);
    EXPECT_TRUE(delete_employee(shop.file(), sunil, [] { return true; }).ok);
    EXPECT_EQ(delete_employee(shop.file(), std::nullopt, [] { return true; }).message.text,
              ctext::kInvalidSelection);
    const auto names = employee_names(shop.file());
    // Only Anil is left, protected by his bill line.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].code, anil);
}
