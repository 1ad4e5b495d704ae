// Seeds of the settings target: a full settings file with keyboard and game-pad maps, and damaged ones.

#include "FuzzSeeds.hpp"

// Builds three texts for the settings target and pushes each as one seed: a full file with game,
// video, audio, keyboard and game-pad sections, the game-pad sections alone with one more map
// header, and a short video and game section of extreme values.
KOBU_FUZZ_SEEDS(settings)
{
    // The username is quoted and holds a semicolon, the same character that opens the file's first
    // line.
    const std::string game = "[Game]\ndataFile=Data.kobu\ndevMenu=y\ngameLogic=Game\nfaceButtonFlip=n\n"
                             "enableControllerDebugging=y\ndisableFocusPause=n\nfastForwardSpeed=8\nusername=\"a;b\"\n"
                             "region=-1\ntxtScripts=n\ngameType=1\nlanguage=2\n";
    const std::string video = "[Video]\nwindowed=y\nborder=y\nexclusiveFS=n\nvsync=n\ntripleBuffering=n\npixWidth=424\n"
                              "winWidth=848\nwinHeight=480\nfsWidth=1920\nfsHeight=1080\nrefreshRate=60\n"
                              "shaderSupport=y\nscreenShader=2\nmaxPixWidth=424\n";
    const std::string audio = "[Audio]\nstreamsEnabled=y\nstreamVolume=0.800000\nsfxVolume=1.0\n";
    const std::string keys = "[Keyboard Map 1]\nup=0x26\ndown=0x28\nleft=0x25\nright=0x27\nbuttonA=0x41\n"
                             "buttonB=0x53\nbuttonC=0x44\nbuttonX=0x51\nbuttonY=0x57\nbuttonZ=0x45\nstart=0xd\n"
                             "select=0x9\n[Keyboard Map 2]\nup=0xffffffff\n";
    // Map 1's mappingTypes and offsets hold twenty entries each; Map 2 wraps its name in single
    // quotes around double ones, and its lists mix separators, a float, a negative offset and a
    // '?' mask name.
    const std::string pads = "[GamePad Map 1]\nname=Arcade Stick\ntype=0x2\nvendorID=0x1234\nproductID=0xABCD\n"
                             "mappingTypes=1,1,1,1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,5,4\n"
                             "offsets=8,9,10,11,12,16,0,0,0,0,0,0,0,0,0,0,0,0,24,32\n"
                             "maskVals=U,D,L,R,START,SELECT,LSTICK,RSTICK,L1,R1,C,Z,A,B,X,Y,L2,R2\n"
                             "[GamePad Map 2]\nname='Pad \"2\"'\nmappingTypes=1, 2,3 4.5-1\noffsets=-8,16,24\n"
                             "maskVals=A, B,X ,?,R2\n";
    seeds.push_back("; Tarsk Engine Config File\n\n" + game + "\n" + video + "\n" + audio + "\n" + keys + pads);
    // The fourth map follows maps 1 and 2, so number 3 is skipped.
    seeds.push_back(pads + "[GamePad Map 4]\nname=Never counted\n");
    // Sizes, rates and indexes outside their usual ranges, and a dataFile naming the settings file
    // itself.
    seeds.push_back("[Video]\npixWidth=100000\nrefreshRate=0\nscreenShader=-3\nmaxPixWidth=-1\n[Game]\n"
                    "region=300\nfastForwardSpeed=-4\ndataFile=Settings.ini\n");
}
