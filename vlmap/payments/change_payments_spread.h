#pragma once
// How a pending payment is shared out over an invoice's lines: in proportion
// to each line's unpaid amount, to the cent, the last line taking part
// getting what the others leave; and how a discount is shared over the
// lines that carry a pending amount.

#include <optional>
#include <vector>

#include "runtime/decimal.h"

namespace vlmap {

// Which lines take part in a spread, by their unpaid amount.
enum class SpreadOver {
    OpenLines,      // every line with an unpaid amount, credits included
    PositiveLines,  // lines with an unpaid amount above 0
};

// `amount` over the lines whose unpaid amounts are given, in key order: a
// line taking part gets amount x unpaid / base, the last one the rest;
// `base` is the sum of the taking lines' unpaid amounts unless given. A base
// of 0 gives every taking line 0. Lines not taking part get nothing (they
// keep what they have).
std::vector<std::optional<rt::Decimal>> SpreadByUnpaid(const rt::Decimal& amount,
                                                       const std::vector<rt::Decimal>& unpaid, SpreadOver over,
                                                       std::optional<rt::Decimal> base = std::nullopt);

// `discount` over the lines' pending amounts: each line with a pending
// amount gets discount x pending / (their sum), the last of them the rest;
// lines with nothing pending get 0. When the pending amounts cancel out the
// last of them takes the whole discount, so that none of it is lost.
std::vector<rt::Decimal> DiscountShares(const rt::Decimal& discount, const std::vector<rt::Decimal>& pending);

}  // namespace vlmap
