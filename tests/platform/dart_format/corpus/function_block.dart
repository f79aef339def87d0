void main() {
print('hi');
var x = 1;


x++;
}
