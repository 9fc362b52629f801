// A small program written without regard for layout; format it with
//     build/pelorn --style=allman < examples/sample.cpp
#include <iostream>
#include <vector>

namespace demo {
class Counter {
public:
Counter(int start):value(start){}
int next(){ if(value<0){ value=0; } return value++; }
private:
int value;
};
}

int main(int argc,char**argv)
{
std::vector<int> seen;
demo::Counter c(argc);
for(int i=0;i<3;i++){
switch(i){
case 0: seen.push_back(c.next()); break;
default:
seen.push_back(-i);
}
}
  for (int v : seen) std::cout << v << '\n';
      return 0;
}
