/*
 * Checks that read_rights_row gives a row for the user and company granted, and nothing for
 * another company or once the rights file is gone.
 */
#include "station/rights.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/program_dir.h"
#include "support/temp_dir.h"

using namespace qb;
using namespace qb::station;
using qb::testing::LaidOutDir;

namespace {
constexpr int kCompany = 7;
}  // namespace

TEST(RightsRow, NoFileOrNoRowReadsNothing) {
    LaidOutDir d;
    ASSERT_EQ(grant_rights(d.path(), 5, kCompany), QString());
    ASSERT_TRUE(read_rights_row(d.path(), 5, kCompany).has_value());
    // The file exists here, so the missing row alone accounts for the empty result.
    EXPECT_FALSE(read_rights_row(d.path(), 5, kCompany + 1).has_value());
    QFile::remove(d.file(kRightsFileName));
    EXPECT_FALSE(read_rights_row(d.path(), 5, kCompany).has_value());
}
