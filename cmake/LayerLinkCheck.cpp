// Nothing to run: the layer's library is linked whole into this program so that the linker
// names every symbol the layer takes from a layer above it.
int main()
{
    return 0;
}
