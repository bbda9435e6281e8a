#pragma once

namespace mandrol
{

namespace fb
{
class Transaction;
}

// A made-up company of a given size for the benchmarks: code tables and the settings row, and
// members with service periods, education with expiries, decorations, badges, weapon storage
// checks, markings, lent equipment and security classifications; half with a person number, some
// with a photo or an address map. The same seed always gives the same company.
class SyntheticCompany
{
public:
    static void generate(fb::Transaction& transaction, int members);
};

} // namespace mandrol
