#include "shell/direct_prints.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/module1.h"
#include "core/report/document.h"
#include "main_fixture.h"
#include "station/reprints.h"

using namespace qb;
using namespace qb::shell;
using namespace qb::station;
using qb::msg::Answer;
using qb::testing::MainDir;

namespace {

struct Delivered {
    QString layout;
    int destination = -1;
    QString text;
    int records = 0;
};

struct Printing : MainDir {
    std::vector<Delivered> out;
    report::ScopedDestination capture{[this](const report::Delivery& d, QString*) {
        out.push_back({d.layout, d.destination, report::to_text(d.document), d.document.records});
        return true;
    }};
    report::ReportControl crpt1;

    void bill_line(const char* column, int number, const QString& product) const {
        exec(QStringLiteral("INSERT INTO medicines (mname, packing) VALUES (?, '10')"), {product});
        exec(
            QStringLiteral(
                "INSERT INTO bills (op, %1, inv_date, medcode, sqty, rate, mrp, vat_tax, tax_rate, "
                "vat_amt, cuscode, doctor) VALUES (1, ?, '2024-03-15', "
                "(SELECT max(mcode) FROM medicines), 2, 10, '0', 4, 0, 0, 'RAM', 'DR X')")
                .arg(QString::fromLatin1(column)),
            {number});
    }
};

}  // namespace

// Each list's questions choose its layout and destination; Cancel runs nothing.
TEST(DirectPrints, QuestionsChooseLayoutAndDestination) {
    struct Case {
        DirectPrint print;
        std::vector<Answer> answers;
        const char* layout;  // nullptr: nothing runs
        int destination;
    };
    const Case cases[] = {
        {DirectPrint::Doctors, {Answer::No}, "doc_list.qrb", 0},
        {DirectPrint::Doctors, {Answer::Yes}, "doc_list.qrb", 1},
        {DirectPrint::Doctors, {Answer::Cancel}, nullptr, 0},
        {DirectPrint::Employees, {Answer::No}, "emp_list.qrb", 0},
        {DirectPrint::LedgerGroups, {Answer::No}, "led_grp_list.qrb", 0},
        {DirectPrint::PhoneList, {Answer::No}, "phno_lab.qrb", 0},
        {DirectPrint::Manufacturers, {Answer::Yes, Answer::No}, "man_list_sup.qrb", 0},
        {DirectPrint::Manufacturers, {Answer::No, Answer::Yes}, "man_list.qrb", 1},
        {DirectPrint::Manufacturers, {Answer::Yes, Answer::Cancel}, nullptr, 0},
        {DirectPrint::Discontinued, {Answer::Yes}, "stk_dis.rpt", 1},
        {DirectPrint::Discontinued, {Answer::No}, "stk_dis_v.rpt", 0},
        {DirectPrint::Discontinued, {Answer::Cancel}, nullptr, 0},
        {DirectPrint::IncorrectMrp, {Answer::Ok}, "inmrp.qrb", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.print));
        Printing p;
        msg::Script script;
        for (Answer a : c.answers) script.answer(a);
        const bool ran = run_direct_print(c.print, p.crpt1, module1());
        EXPECT_EQ(script.shown().size(), c.answers.size());
        if (!c.layout) {
            EXPECT_FALSE(ran);
            EXPECT_TRUE(p.out.empty());
            continue;
        }
        EXPECT_TRUE(ran) << p.crpt1.last_error().toStdString();
        ASSERT_EQ(p.out.size(), 1u);
        EXPECT_EQ(p.out[0].layout, QString::fromLatin1(c.layout));
        EXPECT_EQ(p.out[0].destination, c.destination);
    }
}

TEST(DirectPrints, QuestionTextsAndTitles) {
    Printing p;
    msg::Script script;
    script.answer(Answer::Yes).answer(Answer::Cancel).answer(Answer::Cancel).answer(Answer::Cancel);
    run_direct_print(DirectPrint::Manufacturers, p.crpt1, module1());
    run_direct_print(DirectPrint::Doctors, p.crpt1, module1());
    run_direct_print(DirectPrint::LedgerGroups, p.crpt1, module1());
    const auto& s = script.shown();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].text, QStringLiteral("LIST MANUFACTURERS WITH SUPPLIERS? "));
    EXPECT_EQ(s[0].title, QStringLiteral("Quorbel : QUESTION"));
    EXPECT_EQ(s[0].buttons, msg::Buttons::YesNo);
    EXPECT_EQ(s[1].text, QStringLiteral("PRINT TO PRINTER?"));
    EXPECT_EQ(s[1].title, QStringLiteral("Quorbel : PRINT OPTIONS"));
    EXPECT_EQ(s[1].buttons, msg::Buttons::YesNoCancel);
    EXPECT_EQ(s[2].text, QStringLiteral("PRINT TO PRINTER ? OPT NO TO VIEW."));
    EXPECT_EQ(s[2].title, QStringLiteral("Quorbel : SELECT OPTIONS"));
    EXPECT_EQ(s[3].text, QStringLiteral("PRINT TO PRINTER? OPT NO TO VIEW."));
}

// A cash bill reprint runs the first signature layout to the printer on the
// bill's number, whatever the signature option holds; a later list is not
// narrowed by the bill's selection or formula.
TEST(DirectPrints, CashBillReprintSelectsTheBill) {
    Printing p;
    p.bill_line("inv_no_cash", 12, QStringLiteral("Crocin"));
    p.bill_line("inv_no_cash", 13, QStringLiteral("Disprin"));
    module1().bill_print_format = 3;
    msg::Script script;
    script.type(QStringLiteral("12"));
    ASSERT_TRUE(run_direct_print(DirectPrint::CashBillReprint, p.crpt1, module1()))
        << p.crpt1.last_error().toStdString();
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_EQ(script.asked()[0].prompt, QStringLiteral("Enter Bill No To Print"));
    EXPECT_EQ(script.asked()[0].default_text, QStringLiteral("0"));
    EXPECT_EQ(p.crpt1.selection_formula, QStringLiteral("{bills.inv_no_cash}=12"));
    EXPECT_EQ(p.crpt1.formulas[0], reprint_vat_formula());
    ASSERT_EQ(p.out.size(), 1u);
    EXPECT_EQ(p.out[0].layout, QStringLiteral("s1e.qrb"));
    EXPECT_EQ(p.out[0].destination, 1);
    EXPECT_EQ(p.out[0].records, 1);
    EXPECT_TRUE(p.out[0].text.contains(QStringLiteral("Crocin")));
    EXPECT_FALSE(p.out[0].text.contains(QStringLiteral("Disprin")));

    script.answer(Answer::No);
    ASSERT_TRUE(run_direct_print(DirectPrint::Doctors, p.crpt1, module1()))
        << p.crpt1.last_error().toStdString();
    EXPECT_TRUE(p.crpt1.selection_formula.isEmpty());
}

TEST(DirectPrints, ReprintWithoutAUsableNumberDoesNothing) {
    Printing p;
    p.bill_line("inv_no_credit", 4, QStringLiteral("Crocin"));
    for (std::optional<QString> typed :
         {std::optional<QString>(QStringLiteral("")), std::optional<QString>(QStringLiteral("0")),
          std::optional<QString>(QStringLiteral("four")), std::optional<QString>()}) {
        msg::Script script;
        script.type(typed);
        EXPECT_FALSE(run_direct_print(DirectPrint::CreditBillReprint, p.crpt1, module1()));
    }
    EXPECT_TRUE(p.out.empty());
    msg::Script script;
    script.type(QStringLiteral("4"));
    ASSERT_TRUE(run_direct_print(DirectPrint::CreditBillReprint, p.crpt1, module1()))
        << p.crpt1.last_error().toStdString();
    EXPECT_EQ(p.out.back().layout, QStringLiteral("s1e_credit.qrb"));
    EXPECT_EQ(p.crpt1.selection_formula, QStringLiteral("{bills.inv_no_credit}=4"));
}
