// Program entry of KOBUv5U and KOBUv5: a thin main over the engine library.

int main(int, char **)
{
    return 0;
}
