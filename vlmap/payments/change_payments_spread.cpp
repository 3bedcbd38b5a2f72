/*
 * Splits an amount over lines by weight, to the cent. Both public functions mark the lines that
 * take part, add up their weights and leave the splitting to share, which rounds each part but the
 * last and gives that one the remainder. They differ in what a total of zero means: no payment is
 * spread, but a discount still lands on the last line.
 */
#include "vlmap/payments/change_payments_spread.h"

namespace vlmap {
namespace {

// amount x part / whole, to the cent; 0 when the whole is 0.
rt::Decimal proportion(const rt::Decimal& amount, const rt::Decimal& part, const rt::Decimal& whole) {
    if (whole.isZero()) return rt::Decimal();
    // Multiplying first leaves the division for last: 100 x 1 / 3 gives 33.33, with no rounded
    // ratio in between.
    rt::Decimal share = amount * part;
    share /= whole;
    return share.rounded(2);
}

// Shares of `amount` for the lines `takes` marks, the last taking the rest;
// with a whole of 0 the others get 0 and the last the rest when `restOnZero`,
// else 0 too.
std::vector<std::optional<rt::Decimal>> share(const rt::Decimal& amount, const std::vector<rt::Decimal>& weights,
                                              const std::vector<bool>& takes, const rt::Decimal& whole,
                                              bool restOnZero) {
    std::vector<std::optional<rt::Decimal>> shares(weights.size());
    // weights.size() stands for "no line takes part"; the amount is then given to none.
    std::size_t last = weights.size();
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (takes[i]) last = i;
    rt::Decimal rest = amount;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (!takes[i]) continue;
        if (whole.isZero() && !(restOnZero && i == last)) {
            shares[i] = rt::Decimal();
        } else if (i == last) {
            // 100 over the weights 1, 1 and 1 gives 33.33, 33.33 and, here, 33.34.
            shares[i] = rest;
        } else {
            shares[i] = proportion(amount, weights[i], whole);
            rest -= *shares[i];
        }
    }
    return shares;
}

}  // namespace

std::vector<std::optional<rt::Decimal>> SpreadByUnpaid(const rt::Decimal& amount,
                                                       const std::vector<rt::Decimal>& unpaid, SpreadOver over,
                                                       std::optional<rt::Decimal> base) {
    std::vector<bool> takes(unpaid.size());
    rt::Decimal sum;
    for (std::size_t i = 0; i < unpaid.size(); ++i) {
        // With 300 and -100 unpaid, an amount of 100 becomes 150 and -50 over OpenLines, but 100
        // and no share over PositiveLines.
        takes[i] = over == SpreadOver::OpenLines ? !unpaid[i].isZero() : unpaid[i].sign() > 0;
        if (takes[i]) sum += unpaid[i];
    }
    return share(amount, unpaid, takes, base.value_or(sum), false);
}

std::vector<rt::Decimal> DiscountShares(const rt::Decimal& discount, const std::vector<rt::Decimal>& pending) {
    std::vector<bool> takes(pending.size());
    rt::Decimal sum;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        takes[i] = !pending[i].isZero();
        sum += pending[i];
    }
    std::vector<rt::Decimal> shares(pending.size());
    const auto shared = share(discount, pending, takes, sum, true);
    // A missing share becomes 0, so the result has one entry per line and tradeRows can index it
    // by line.
    for (std::size_t i = 0; i < pending.size(); ++i) shares[i] = shared[i].value_or(rt::Decimal());
    return shares;
}

}  // namespace vlmap
