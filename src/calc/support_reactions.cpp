#include "calc/support_reactions.h"

#include "calc/extended.h"
#include "calc/load_arrangements.h"

namespace kalvera {

TSupportReactions SupportReactionsOf(const TRafterResult &result) {
    TSupportReactions reactions;
    const Extended la = result.LA;
    const Extended lb = result.LB;
    const Extended q = result.qrPerp;
    const Extended m = result.Mmax;
    if (!(la > 0 && lb > 0 && IsFinite(la) && IsFinite(lb) && IsFinite(q) && IsFinite(m)))
        return reactions;
    // The beam's one statics, with the same load on both spans and the
    // calculation's own support moment.
    const TArrangementStatics statics = TwoSpanStatics(la, lb, q, q, Extended{1.0f}, m);
    reactions.A = statics.RA;
    reactions.B = statics.RB;
    reactions.C = statics.RC;
    reactions.Valid = IsFinite(reactions.A) && IsFinite(reactions.B) && IsFinite(reactions.C);
    return reactions;
}

} // namespace kalvera
