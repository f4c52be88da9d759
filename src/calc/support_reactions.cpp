#include "calc/support_reactions.h"

#include "calc/extended.h"

namespace kalvera {

TSupportReactions SupportReactionsOf(const TRafterResult &result) {
    TSupportReactions reactions;
    const Extended la = result.LA;
    const Extended lb = result.LB;
    const Extended q = result.qrPerp;
    const Extended m = result.Mmax;
    if (!(la > 0 && lb > 0 && IsFinite(la) && IsFinite(lb) && IsFinite(q) && IsFinite(m)))
        return reactions;
    reactions.A = q * la / 2 - m / la;
    reactions.C = q * lb / 2 - m / lb;
    reactions.B = q * (la + lb) - reactions.A - reactions.C;
    reactions.Valid = IsFinite(reactions.A) && IsFinite(reactions.B) && IsFinite(reactions.C);
    return reactions;
}

} // namespace kalvera
