class KorvaneClass {
  String? login;
  int? id;
  String? nodeId;
  String? avatarUrl;
  bool? siteAdmin;
  String? name;
  dynamic company;
  String? blog;
  String? location;
  dynamic email;
  dynamic hireable;
  dynamic bio;
  int? publicRepos;
  int? followers;
  String? createdAt;

  KorvaneClass({
    this.login,
    this.id,
    this.nodeId,
    this.avatarUrl,
    this.siteAdmin,
    this.name,
    this.company,
    this.blog,
    this.location,
    this.email,
    this.hireable,
    this.bio,
    this.publicRepos,
    this.followers,
    this.createdAt,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    login = json['login']?.toString();
    id = json['id'];
    nodeId = json['node_id']?.toString();
    avatarUrl = json['avatar_url']?.toString();
    siteAdmin = json['site_admin'];
    name = json['name']?.toString();
    company = json['company'];
    blog = json['blog']?.toString();
    location = json['location']?.toString();
    email = json['email'];
    hireable = json['hireable'];
    bio = json['bio'];
    publicRepos = json['public_repos'];
    followers = json['followers'];
    createdAt = json['created_at']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'login': login,
      'id': id,
      'node_id': nodeId,
      'avatar_url': avatarUrl,
      'site_admin': siteAdmin,
      'name': name,
      'company': company,
      'blog': blog,
      'location': location,
      'email': email,
      'hireable': hireable,
      'bio': bio,
      'public_repos': publicRepos,
      'followers': followers,
      'created_at': createdAt,
    };
  }
}
