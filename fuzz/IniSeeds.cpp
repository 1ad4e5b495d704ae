// Seeds of the ini target: sections, quotes, comments, continued lines, repeated keys, long lines.

#include "FuzzSeeds.hpp"

KOBU_FUZZ_SEEDS(ini)
{
    seeds.push_back("orphan = before any section\n# comment\n; comment\n\n[Keyboard Map 1]\nup = 0x26\n"
                    "[ Game ]\nquoted = \"a;b # c\" trailing\nsingle = ' spaced '\nplain = value   ; note\n"
                    "hashed = left#right\nempty =\ntwoQuotes = \"\"\nnumber = -12\nfloat = 0.75\nflag = yes\n");
    seeds.push_back("[A]\nkey = first \\\n  continued \\\nend\n[A]\nkey = again\n[B]\n=no key\n");
    seeds.push_back("[Video]\nwinWidth=0x7fffffff\nwinHeight=-2147483649\nrefreshRate=1e400\n[]\n:=:\n" +
                    std::string(1100, 'x') + "=1\n");
}
