#pragma once

namespace mandrol
{

namespace fb
{
class Transaction;
}

// A made-up company of a given size for the benchmarks: code tables, and members with service
// periods, education, weapon storage checks, markings and lent equipment. The same seed always
// gives the same company.
class SyntheticCompany
{
public:
    static void generate(fb::Transaction& transaction, int members);
};

} // namespace mandrol
